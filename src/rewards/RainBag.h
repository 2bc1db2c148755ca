#pragma once
// RainBag: one falling bag of the bag rain. It answers the moment a finger
// touches it (a falling target is hard to tap and release on), once.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class RainAnime;

class RainBag : public eng::Component, public eng::PointerDownHandler {
 public:
  /// The rain that made this bag (set when it is made).
  eng::Ref<RainAnime> rain;

  bool tapped() const { return tapped_; }
  void OnPointerDown(eng::PointerEventData& e) override;
  static void Reflect(eng::TypeBuilder<RainBag>& t);

 private:
  bool tapped_ = false;
};

}  // namespace hc
