#pragma once
// ThroatObject: a sore spot deep in the throat that can be treated only in
// the light: its first child's box (the spot a tool works on) is on exactly
// while the light window ("BlacknessHolder") is over the throat object.
#include "engine/core/Component.h"
#include "engine/physics/ITriggerHandler.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class ThroatObject : public eng::Component, public eng::ITriggerHandler {
 public:
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;
  static void Reflect(eng::TypeBuilder<ThroatObject>& t);

 private:
  void Light(const eng::Collider2D& other, bool on);
};

}  // namespace hc
