/*
 * Ties each finger to at most one button and drives that button's touch events and colour. Each
 * Update takes a snapshot of the touches and compares it by finger id with the previous one to
 * tell ended, begun and continued fingers apart. A hold is recorded twice, in touchButtonMap
 * (finger to button) and in the button's activeTouches; HandleTouchBegan writes both and
 * ReleaseTouchFromButton removes both, so the two have to change together.
 */
#include "input/TouchButtonManager.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "input/TouchButton.h"

namespace hc {
namespace {

std::string PosText(eng::Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
  return buf;
}

}  // namespace

// The static is built on the first call, so listeners can connect before a manager exists. It is
// emitted once the buttons have their images.
eng::Signal<TouchButtonManager&>& TouchButtonManagerStartSignal() {
  static eng::Signal<TouchButtonManager&> signal;
  return signal;
}

void TouchButtonManager::Start() {
  InitializeButtons();
  TouchButtonManagerStartSignal().Emit(*this);
}

void TouchButtonManager::InitializeButtons() {
  if (touchButtons.empty()) {
    eng::Log::Info("面板没有TouchButton");
    // Update returns at once from here on, so the list has to be filled before Start.
    empty_ = true;
    return;
  }
  for (auto& ref : touchButtons) {
    TouchButton* b = ref.get();
    if (!b || !b->buttonTransform) continue;
    // The image is taken from the hit area's object, not the button's own. Without one the button
    // still works but is not recoloured.
    b->buttonImage = b->buttonTransform->GetComponent<eng::Image>();
    if (auto* img = b->buttonImage.get()) img->color = b->normalColor;
  }
}

void TouchButtonManager::Update() {
  if (empty_) return;
  // The order matters: the comparison needs both snapshots, the colours need this frame's presses
  // and releases, and SaveFrameState comes last because it empties currentFrameTouches.
  CaptureCurrentTouches();
  ProcessTouches();
  UpdateButtonVisuals();
  CleanEndedTouches();
  SaveFrameState();
}

void TouchButtonManager::CaptureCurrentTouches() {
  currentFrameTouches.clear();
  for (const eng::Touch& t : eng::Input::touches()) currentFrameTouches[t.fingerId] = t;
}

void TouchButtonManager::ProcessTouches() {
  // Handlers may change the maps (a release erases from touchButtonMap): walk copies of the ids.
  ids_.clear();
  // With fingers 1 and 2 last frame and 2 and 3 now, 1 ends, 3 begins and 2 continues. Ends go
  // first, so a button passed from one finger to another gets its up before the new down.
  for (auto& [id, t] : previousFrameTouches)
    if (!currentFrameTouches.count(id)) ids_.push_back(id);
  for (int id : ids_) HandleTouchEnded(previousFrameTouches[id]);
  ids_.clear();
  for (auto& [id, t] : currentFrameTouches)
    if (!previousFrameTouches.count(id)) ids_.push_back(id);
  for (int id : ids_) HandleTouchBegan(currentFrameTouches[id]);
  ids_.clear();
  for (auto& [id, t] : currentFrameTouches)
    if (previousFrameTouches.count(id)) ids_.push_back(id);
  for (int id : ids_) HandleTouchContinued(currentFrameTouches[id]);
}

void TouchButtonManager::HandleTouchBegan(const eng::Touch& touch) {
  // List order is priority: where hit areas overlap, the first enabled button that passes the test
  // takes the finger. This runs only on the frame a finger appears, so one that lands elsewhere
  // and slides on does not press.
  for (auto& ref : touchButtons) {
    TouchButton* b = ref.get();
    if (!b || !b->buttonTransform || !b->isEnabled) continue;
    if (!IsTouchOnButton(b, touch.position)) continue;
    // Both records are in place before the event goes out, so a handler already sees the finger as
    // held.
    b->activeTouches[touch.fingerId] = touch;
    touchButtonMap[touch.fingerId] = b;
    ButtonPressed(b, touch.fingerId, touch.position);
    return;
  }
}

void TouchButtonManager::HandleTouchContinued(const eng::Touch& touch) {
  auto it = touchButtonMap.find(touch.fingerId);
  if (it == touchButtonMap.end()) return;
  TouchButton* b = it->second.get();
  if (!b) {
    // The button no longer exists, so there is nothing to notify and just the map entry goes.
    touchButtonMap.erase(it);
    return;
  }
  b->activeTouches[touch.fingerId] = touch;
  if (!b->isEnabled) {
    // Disabled while held: the finger is let go without an up event.
    ReleaseTouchFromButton(touch.fingerId, false);
  } else if (IsTouchOnButton(b, touch.position)) {
    ButtonDrag(b, touch.fingerId, touch.position);
  } else {
    // Sliding off, or being covered by other UI, counts as a release with an up event. The finger
    // is no longer new, so sliding back does not press again.
    ReleaseTouchFromButton(touch.fingerId, true);
  }
}

void TouchButtonManager::HandleTouchEnded(const eng::Touch& touch) {
  auto it = touchButtonMap.find(touch.fingerId);
  if (it == touchButtonMap.end()) return;
  TouchButton* b = it->second.get();
  // The position is last frame's, since an ended finger is absent from the current snapshot. The
  // up event needs an enabled button still hit at that point; otherwise the hold just ends.
  bool up = b && b->isEnabled && IsTouchOnButton(b, touch.position);
  ReleaseTouchFromButton(touch.fingerId, up);
}

bool TouchButtonManager::IsTouchOnButton(TouchButton* button, eng::Vec2 touchPosition) {
  eng::RectTransform* rt = button->buttonTransform.get();
  if (!rt) return false;
  // The rectangle goes first, so the raycast and its log lines happen only for touches inside the
  // hit area.
  if (!eng::RectTransformUtility::RectangleContainsScreenPoint(rt, touchPosition, nullptr)) return false;
  return !IsButtonObstructed(button, touchPosition);
}

bool TouchButtonManager::IsButtonObstructed(TouchButton* button, eng::Vec2 touchPosition) {
  eng::GraphicRaycaster* caster = graphicRaycaster.get();
  eng::EventSystem* events = eventSystem.get();
  // Without a raycaster or event system the button counts as uncovered and responds by its
  // rectangle alone.
  if (!caster || !events) {
    eng::Log::Warning("遮挡检测组件缺失，跳过遮挡检查");
    return false;
  }
  eng::PointerEventData data(events);
  data.position = touchPosition;
  raycastResults.clear();
  caster->Raycast(data, raycastResults);
  if (raycastResults.empty()) return false;
  eng::SceneObject* top = raycastResults.front().gameObject.get();
  eng::SceneObject* own = button->buttonTransform ? button->buttonTransform->gameObject() : nullptr;
  // Only the front hit decides. One below the hit area, such as a label on the button, does not
  // count as covering it.
  if (top && own && top->IsChildOf(own)) {
    eng::Log::Info("未遮挡");
    return false;
  }
  eng::Log::Info("遮挡");
  return true;
}

void TouchButtonManager::ButtonPressed(TouchButton* button, int touchId, eng::Vec2 position) {
  eng::Log::Info(button->buttonName(), " 按下 (ID:", touchId, ") 位置(POS:", PosText(position), ")");
  eng::Log::Info("TouchDown:", button->onTouchDown.size() > 0 ? "True" : "False");
  button->onTouchDown.Emit(position);
}

void TouchButtonManager::ButtonDrag(TouchButton* button, int touchId, eng::Vec2 position) {
  eng::Log::Info(button->buttonName(), " 拖拽 (ID:", touchId, ") 位置(POS:", PosText(position), ")");
  eng::Log::Info("TouchDrag:", button->onTouchDrag.size() > 0 ? "True" : "False");
  button->onTouchDrag.Emit(position);
}

void TouchButtonManager::ButtonReleased(TouchButton* button, int touchId) {
  eng::Log::Info(button->buttonName(), " 释放 (ID:", touchId, ")");
  eng::Log::Info("TouchUp:", button->onTouchUp.size() > 0 ? "True" : "False");
  button->onTouchUp.Emit();
}

void TouchButtonManager::ReleaseTouchFromButton(int touchId, bool triggerReleaseEvent) {
  auto it = touchButtonMap.find(touchId);
  if (it == touchButtonMap.end()) return;
  // Copied because the erase destroys the map's entry. Erasing before the event means a handler
  // that releases this finger again finds nothing, so the up is raised once.
  eng::Ref<TouchButton> ref = it->second;
  touchButtonMap.erase(it);
  TouchButton* b = ref.get();
  if (!b) return;
  b->activeTouches.erase(touchId);
  if (triggerReleaseEvent) ButtonReleased(b, touchId);
  eng::Log::Info("Released touch ", touchId, " from button ", b->buttonName());
}

void TouchButtonManager::ReleaseAllTouchesFromButton(TouchButton* button) {
  ids_.clear();
  // The ids are copied first, because each release erases from the very map being walked.
  for (auto& [id, t] : button->activeTouches) ids_.push_back(id);
  for (int id : ids_) ReleaseTouchFromButton(id, false);
  // Removes touches that had no entry in touchButtonMap, for which the release above returns
  // early.
  button->activeTouches.clear();
}

void TouchButtonManager::SetButtonEnabled(TouchButton* button, bool enabled) {
  if (!button || button->isEnabled == enabled) return;
  button->isEnabled = enabled;
  if (!enabled) ReleaseAllTouchesFromButton(button);
  // Shows the new colour at once instead of at the next Update.
  UpdateButtonVisualState(button);
}

void TouchButtonManager::UpdateButtonVisuals() {
  for (auto& ref : touchButtons)
    if (TouchButton* b = ref.get(); b && b->buttonTransform) UpdateButtonVisualState(b);
}

void TouchButtonManager::UpdateButtonVisualState(TouchButton* button) {
  eng::Image* img = button->buttonImage.get();
  if (!img) return;
  // Disabled beats pressed, and pressed beats normal. With two fingers on the button, lifting one
  // leaves it pressed.
  if (!button->isEnabled) img->color = button->disabledColor;
  else if (!button->activeTouches.empty()) img->color = button->pressedColor;
  else img->color = button->normalColor;
}

void TouchButtonManager::CleanEndedTouches() {
  ids_.clear();
  // Finds holds whose finger is in neither snapshot, which the comparison in ProcessTouches cannot
  // see; they end without an up event.
  for (auto& [id, b] : touchButtonMap)
    if (!currentFrameTouches.count(id) && !previousFrameTouches.count(id)) ids_.push_back(id);
  for (int id : ids_) ReleaseTouchFromButton(id, false);
}

void TouchButtonManager::SaveFrameState() {
  // The swap hands this frame's touches over without copying; the older set lands in
  // currentFrameTouches and is cleared.
  std::swap(previousFrameTouches, currentFrameTouches);
  currentFrameTouches.clear();
}

void TouchButtonManager::Reflect(eng::TypeBuilder<TouchButtonManager>& t) {
  t.Field("graphicRaycaster", &TouchButtonManager::graphicRaycaster)
      .Field("eventSystem", &TouchButtonManager::eventSystem)
      .Field("touchButtons", &TouchButtonManager::touchButtons);
}

}  // namespace hc
