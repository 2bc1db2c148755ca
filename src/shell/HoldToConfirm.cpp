/*
 * Turns an unbroken press into a single confirmation. Pressing resets the timer, Update adds real
 * time to it and redraws the fill, and reaching the limit emits the signal once until the next
 * press.
 */
#include "shell/HoldToConfirm.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"

namespace hc {

void HoldToConfirm::OnPointerDown(eng::PointerEventData&) {
  pressed_ = true;
  held_ = 0;
  done_ = false;
  Show();
}

void HoldToConfirm::OnPointerUp(eng::PointerEventData&) {
  pressed_ = false;
  held_ = 0;
  Show();
}

void HoldToConfirm::OnDisable() {
  pressed_ = false;
  held_ = 0;
}

void HoldToConfirm::Update() {
  if (!pressed_ || done_) return;
  // Real time: the check may be asked for while the game is paused.
  held_ += eng::Time::unscaledDeltaTime();
  Show();
  if (held_ >= holdSeconds) {
    // Both flags change before the signal goes out, so listeners already see the hold as finished.
    done_ = true;
    pressed_ = false;
    onConfirmed.Emit();
  }
}

void HoldToConfirm::Show() {
  // 1.5 s of 3 fills 0.5; overshoot is capped at 1, and a limit of zero or less shows full instead
  // of dividing by it.
  if (auto* f = fill.get()) f->fillAmount = holdSeconds > 0 ? std::min(1.0f, held_ / holdSeconds) : 1.0f;
}

void HoldToConfirm::Reflect(eng::TypeBuilder<HoldToConfirm>& t) {
  t.Field("holdSeconds", &HoldToConfirm::holdSeconds).Field("fill", &HoldToConfirm::fill);
}

}  // namespace hc
