#pragma once
// ButtonAnime: the endless pulse of a button. It grows to BaseScale x Rate and
// back on unscaled time in a sequence with the shared id "btnAnime"; touching
// any pulsing button (enter or press) pauses every pulse, leaving or
// releasing plays them again. A press also springs the button back to
// BaseScale with a bounce.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class ButtonAnime : public eng::Component,
                    public eng::PointerEnterHandler,
                    public eng::PointerExitHandler,
                    public eng::PointerDownHandler,
                    public eng::PointerUpHandler {
 public:
  static constexpr const char* kTweenId = "btnAnime";

  float Rate = 1.15f;
  float btnTime = 0.25f;
  eng::Vec3 BaseScale{1, 1, 1};
  eng::SequenceHandle sequence;

  void Start() override;
  void OnPointerEnter(eng::PointerEventData& e) override;
  void OnPointerExit(eng::PointerEventData& e) override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;

  static void Reflect(eng::TypeBuilder<ButtonAnime>& t);
};

}  // namespace hc
