/*
 * Raises two separate sets of events for one button. Update polls the touches, hit-tests each one
 * and picks the touch signal by phase, while the pointer handlers pass on what the event system
 * delivers, scene-bound calls before code listeners. Start has to run first, because the hit test
 * reuses the event data made there.
 */
#include "input/GameButton.h"

#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace hc {

void GameButton::Start() {
  image = GetComponent<eng::Image>();
  if (!image) image = gameObject()->AddComponent<eng::Image>();
  eventData = std::make_unique<eng::PointerEventData>(eng::EventSystem::current());
  raycastResults.clear();
}

bool GameButton::IsPointerOverGameObject(eng::Vec2 touchPosition, const std::string& uiName) {
  eng::EventSystem* events = eng::EventSystem::current();
  // No current event system, or a call before Start, counts as no hit.
  if (!events || !eventData) return false;
  eventData->position = touchPosition;
  raycastResults.clear();
  events->RaycastAll(*eventData, raycastResults);
  if (raycastResults.empty()) return false;
  // Only the front result is looked at, so an element of another name lying over the button takes
  // the touch from it, even when it is the button's own child.
  eng::SceneObject* top = raycastResults.front().gameObject.get();
  return top && top->name() == uiName;
}

void GameButton::Update() {
  int n = eng::Input::touchCount();
  if (n == 0) return;
  // One touch and several follow the same rule; events fire per touch, in the engine's order.
  for (int i = 0; i < n; ++i) {
    eng::Touch t = eng::Input::GetTouch(i);
    // The hit is tested anew each frame, with no memory of where the touch began: a finger sliding
    // onto the button gives drags without a down, and one lifted elsewhere gives no up.
    if (!IsPointerOverGameObject(t.position, name())) continue;
    switch (t.phase) {
      case eng::TouchPhase::Began: onTouchDown.Emit(); break;
      case eng::TouchPhase::Moved:
      case eng::TouchPhase::Stationary: onTouchDrag.Emit(); break;
      default: onTouchUp.Emit(); break;
    }
  }
}

bool GameButton::HandlesPointerEvent(eng::PointerEventType type) const {
  return type == eng::PointerEventType::PointerDown || type == eng::PointerEventType::PointerUp ||
         type == eng::PointerEventType::PointerEnter;
}

void GameButton::OnPointerDown(eng::PointerEventData&) {
  eng::InvokeAll(onPointerDownCalls, name());
  onPointerDown.Emit();
}

void GameButton::OnPointerUp(eng::PointerEventData&) {
  eng::InvokeAll(onPointerUpCalls, name());
  onPointerUp.Emit();
}

void GameButton::OnPointerEnter(eng::PointerEventData&) {
  eng::InvokeAll(onPointerEnterCalls, name());
  onPointerEnter.Emit();
}

void GameButton::Reflect(eng::TypeBuilder<GameButton>& t) {
  t.Field("onPointerDown", &GameButton::onPointerDownCalls)
      .Field("onPointerUp", &GameButton::onPointerUpCalls)
      .Field("onPointerEnter", &GameButton::onPointerEnterCalls);
}

}  // namespace hc
