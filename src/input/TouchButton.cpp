/*
 * Holds the state and events of one on-screen button, but leaves the choice of fingers and the
 * touch events to its manager. Its own work is to find the hit area and to pass pointer down, up
 * and enter on, scene-bound calls first and code listeners second.
 */
#include "input/TouchButton.h"

#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace hc {

void TouchButton::Awake() {
  // A hit area set in scene data wins; the object's own rect is the fallback.
  if (!buttonTransform) buttonTransform = GetComponent<eng::RectTransform>();
}

void TouchButton::Start() {
  // Second chance for a rect that was missing at Awake. A subclass whose Start does not call this
  // one, such as JoystickWebGL, relies on Awake.
  if (!buttonTransform) buttonTransform = GetComponent<eng::RectTransform>();
}

const std::string& TouchButton::buttonName() const {
  // The hit area may be another object, so this can differ from name().
  if (auto* rt = buttonTransform.get()) return rt->name();
  return name();
}

bool TouchButton::HandlesPointerEvent(eng::PointerEventType type) const {
  // Only the three forwarded kinds: drags and clicks stay with whatever lies above.
  return type == eng::PointerEventType::PointerDown || type == eng::PointerEventType::PointerUp ||
         type == eng::PointerEventType::PointerEnter;
}

void TouchButton::OnPointerDown(eng::PointerEventData&) {
  eng::InvokeAll(onPointerDownCalls, name());
  onPointerDown.Emit();
}

void TouchButton::OnPointerUp(eng::PointerEventData&) {
  eng::InvokeAll(onPointerUpCalls, name());
  onPointerUp.Emit();
}

void TouchButton::OnPointerEnter(eng::PointerEventData&) {
  eng::InvokeAll(onPointerEnterCalls, name());
  onPointerEnter.Emit();
}

void TouchButton::Reflect(eng::TypeBuilder<TouchButton>& t) {
  t.Field("buttonTransform", &TouchButton::buttonTransform)
      .Field("normalColor", &TouchButton::normalColor)
      .Field("pressedColor", &TouchButton::pressedColor)
      .Field("disabledColor", &TouchButton::disabledColor)
      .Field("isEnabled", &TouchButton::isEnabled)
      .Field("onPointerDown", &TouchButton::onPointerDownCalls)
      .Field("onPointerUp", &TouchButton::onPointerUpCalls)
      .Field("onPointerEnter", &TouchButton::onPointerEnterCalls);
}

}  // namespace hc
