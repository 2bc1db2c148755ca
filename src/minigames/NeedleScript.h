#pragma once
// NeedleScript: the needle of the stitching panel. It remembers the last
// start point it touched; touching the end point of the same line next sews
// that line (once). An end point without its start point does nothing, and
// the lines can be sewn in any order. The start point survives between
// strokes: a line may be finished with the next stroke.
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/ITriggerHandler.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class NeedleScript : public eng::Component, public eng::ITriggerHandler {
 public:
  /// "" when no start point is pending.
  std::string lastColliderName;

  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  /// The start point that pairs with end point `end` ("Collider12" -> "Collider11"), or "".
  static std::string StartPointFor(const std::string& end);
  static void Reflect(eng::TypeBuilder<NeedleScript>& t);
};

}  // namespace hc
