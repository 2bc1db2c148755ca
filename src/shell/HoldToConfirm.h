#pragma once
// HoldToConfirm: a button that confirms only after being held down for
// `holdSeconds` of real time; letting go earlier starts over. A filled image
// shows the progress. Used by the grown-up check before rewarded videos.
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class Image;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class HoldToConfirm : public eng::Component, public eng::PointerDownHandler, public eng::PointerUpHandler {
 public:
  float holdSeconds = 3.0f;
  eng::Ref<eng::Image> fill;
  eng::Signal<> onConfirmed;

  float held() const { return held_; }
  bool pressed() const { return pressed_; }

  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void OnDisable() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<HoldToConfirm>& t);

 private:
  void Show();
  float held_ = 0;
  bool pressed_ = false;
  bool done_ = false;
};

}  // namespace hc
