#pragma once
// Pointer events: the record one pointer carries (PointerEventData), raycast
// hits, the handler interfaces components implement, and the dispatch rules
// (ExecuteEvents).
//
// Dispatch: an event for a hit object goes to the nearest object at or above
// it that has an enabled handler of that kind; every enabled handler
// component on that object gets it, in component order. Enter and exit go
// to each object on the hierarchy path that was entered or left.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {

class Camera;
class EventSystem;
class PointerRaycaster;

enum class PointerEventType {
  PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick,
  InitializePotentialDrag, BeginDrag, Drag, EndDrag, Drop, Scroll
};
const char* ToString(PointerEventType type);
/// From the name in scene data ("PointerDown"); false when unknown.
bool PointerEventTypeFromName(const std::string& name, PointerEventType& out);

/// One hit under a pointer.
struct RaycastResult {
  Ref<SceneObject> gameObject;
  PointerRaycaster* module = nullptr;  // null for UI graphics
  Ref<Camera> eventCamera;             // maps the hit's space to the screen (null: overlay)
  float distance = 0;
  int sortingOrder = 0;
  int depth = 0;   // higher is nearer the top among one raycaster's hits
  int index = 0;   // rank in the merged list, 0 = topmost
  Vec2 screenPosition;
  Vec3 worldPosition;
  bool isValid() const { return gameObject.get() != nullptr; }
  void Clear() { *this = RaycastResult(); }
};

enum class InputButton { Left, Right, Middle };

/// The state of one pointer (a finger, or the mouse as pointer -1) as the
/// event system sees it. Game code may make one for a raycast query.
class PointerEventData {
 public:
  explicit PointerEventData(EventSystem* eventSystem = nullptr);

  EventSystem* eventSystem() const { return eventSystem_; }
  int pointerId = -1;
  InputButton button = InputButton::Left;
  Vec2 position;
  Vec2 delta;          // since the previous frame
  Vec2 pressPosition;
  Vec2 scrollDelta;
  double clickTime = -1e9;  // unscaled time of the last press
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<SceneObject> pointerEnter;     // the object the pointer is over
  Ref<SceneObject> pointerPress;     // the object that got the down
  Ref<SceneObject> rawPointerPress;  // the hit at the time of the down
  Ref<SceneObject> lastPress;
  Ref<SceneObject> pointerDrag;      // the object that gets the drag
  std::vector<Ref<SceneObject>> hovered;

  bool IsPointerMoving() const { return delta.SqrLength() > 0; }
  Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.get(); }
  Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.get(); }
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  EventSystem* eventSystem_;
  bool used_ = false;
};

/// Extra hit sources (2D colliders, ...) the event system asks after the UI graphics.
class PointerRaycaster {
 public:
  virtual ~PointerRaycaster() = default;
  /// Appends hits under data.position, topmost first.
  virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& out) = 0;
  /// Raycasters are merged by priority, lower first (after the UI graphics).
  virtual int priority() const { return 0; }
};

// --- handler interfaces (implement on a Component)
class PointerEnterHandler {
 public:
  static constexpr PointerEventType kType = PointerEventType::PointerEnter;
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
  void Dispatch(PointerEventData& e) { OnPointerEnter(e); }
};
class PointerExitHandler {
 public:
  static constexpr PointerEventType kType = PointerEventType::PointerExit;
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
  void Dispatch(PointerEventData& e) { OnPointerExit(e); }
};
class PointerDownHandler {
 public:
  static constexpr PointerEventType kType = PointerEventType::PointerDown;
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
  void Dispatch(PointerEventData& e) { OnPointerDown(e); }
};
class PointerUpHandler {
 public:
  static constexpr PointerEventType kType = PointerEventType::PointerUp;
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
  void Dispatch(PointerEventData& e) { OnPointerUp(e); }
};
class PointerClickHandler {
 public:
  static constexpr PointerEventType kType = PointerEventType::PointerClick;
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
  void Dispatch(PointerEventData& e) { OnPointerClick(e); }
};
/// Called on the drag target when a press starts (before any drag).
class InitializePotentialDragHandler {
 public:
  static constexpr PointerEventType kType = PointerEventType::InitializePotentialDrag;
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
  void Dispatch(PointerEventData& e) { OnInitializePotentialDrag(e); }
};
class BeginDragHandler {
 public:
  static constexpr PointerEventType kType = PointerEventType::BeginDrag;
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
  void Dispatch(PointerEventData& e) { OnBeginDrag(e); }
};
class DragHandler {
 public:
  static constexpr PointerEventType kType = PointerEventType::Drag;
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
  void Dispatch(PointerEventData& e) { OnDrag(e); }
};
class EndDragHandler {
 public:
  static constexpr PointerEventType kType = PointerEventType::EndDrag;
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
  void Dispatch(PointerEventData& e) { OnEndDrag(e); }
};
/// Sent to the object under the pointer when a drag ends there.
class DropHandler {
 public:
  static constexpr PointerEventType kType = PointerEventType::Drop;
  virtual ~DropHandler() = default;
  virtual void OnDrop(PointerEventData& e) = 0;
  void Dispatch(PointerEventData& e) { OnDrop(e); }
};
class ScrollHandler {
 public:
  static constexpr PointerEventType kType = PointerEventType::Scroll;
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
  void Dispatch(PointerEventData& e) { OnScroll(e); }
};

/// A component that implements many handler kinds but wants only some of
/// them (an event forwarder with a few entries) says which here, so it does
/// not capture events, such as drags, meant for an object above it.
class PointerEventFilter {
 public:
  virtual ~PointerEventFilter() = default;
  virtual bool HandlesPointerEvent(PointerEventType type) const = 0;
};

namespace ExecuteEvents {

/// Whether `c` is enabled on an active object, implements H and wants it.
template <class H>
H* Handler(Component* c) {
  if (!c || !c->isActiveAndEnabled()) return nullptr;
  H* h = ComponentCast<H>(c);
  if (!h) return nullptr;
  if (auto* f = ComponentCast<PointerEventFilter>(c); f && !f->HandlesPointerEvent(H::kType)) return nullptr;
  return h;
}

template <class H>
bool CanHandle(const SceneObject* obj) {
  if (!obj || !obj->activeInHierarchy()) return false;
  for (auto& c : obj->components())
    if (Handler<H>(c.get())) return true;
  return false;
}

/// The nearest object at or above `obj` with an enabled H handler (null when none).
template <class H>
SceneObject* GetEventHandler(SceneObject* obj) {
  for (SceneObject* o = obj; o; o = o->parent())
    if (CanHandle<H>(o)) return o;
  return nullptr;
}

/// Sends the event to every enabled H handler on `obj`, in component order.
/// Returns whether any got it.
template <class H>
bool Execute(SceneObject* obj, PointerEventData& e) {
  if (!obj) return false;
  // Handlers may add, disable or destroy components: walk a snapshot, re-check each.
  std::vector<Ref<Component>> list;
  for (auto& c : obj->components())
    if (Handler<H>(c.get())) list.emplace_back(c.get());
  bool any = false;
  for (auto& r : list)
    if (H* h = Handler<H>(r.get())) {
      h->Dispatch(e);
      any = true;
    }
  return any;
}

/// Execute on GetEventHandler(obj); returns the object that handled it.
template <class H>
SceneObject* ExecuteHierarchy(SceneObject* obj, PointerEventData& e) {
  SceneObject* target = GetEventHandler<H>(obj);
  if (target) Execute<H>(target, e);
  return target;
}

}  // namespace ExecuteEvents

}  // namespace eng
