/*
 * Turns mouse and touch input into pointer events on scene objects. During the engine's pointer
 * phase the runner calls the current event system, whose input module keeps one event record per
 * finger, plus one with id -1 for the mouse. For each pointer it handles, the module refreshes the
 * record, raycasts, and then runs the press, release, hover and drag steps, which pass state to
 * each other only through that record. The raycast has to come first, because press and release
 * read its front hit from the record.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace eng {
namespace {

constexpr double kMultiClickInterval = 0.3;

// A function-local static is built on first use, so registration does not depend on the
// initialization order of other globals. List order matters: the front entry is the current event
// system.
std::vector<EventSystem*>& Systems() {
  static std::vector<EventSystem*> list;
  return list;
}

std::vector<PointerRaycaster*>& ExtraRaycasters() {
  static std::vector<PointerRaycaster*> list;
  return list;
}

PointerInput& DefaultInput() {
  static PointerInput input;
  return input;
}

// Returns the nearest object that is `a` or above it and also `b` or above it, so one of the two
// can be the result itself. Null when either argument is null or the two share no ancestor.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
  for (SceneObject* x = a; x; x = x->parent())
    for (SceneObject* y = b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

/// Runs the pointer phase of the frame for the current event system.
class EventSystemRunner : public EngineSystem {
 public:
  void OnPointerEvents() override {
    if (EventSystem* es = EventSystem::current()) es->Process();
  }
};

}  // namespace

PointerEventData::PointerEventData(EventSystem* eventSystem) : eventSystem_(eventSystem ? eventSystem : EventSystem::current()) {}

const char* ToString(PointerEventType type) {
  switch (type) {
    case PointerEventType::PointerEnter: return "PointerEnter";
    case PointerEventType::PointerExit: return "PointerExit";
    case PointerEventType::PointerDown: return "PointerDown";
    case PointerEventType::PointerUp: return "PointerUp";
    case PointerEventType::PointerClick: return "PointerClick";
    case PointerEventType::InitializePotentialDrag: return "InitializePotentialDrag";
    case PointerEventType::BeginDrag: return "BeginDrag";
    case PointerEventType::Drag: return "Drag";
    case PointerEventType::EndDrag: return "EndDrag";
    case PointerEventType::Drop: return "Drop";
    case PointerEventType::Scroll: return "Scroll";
  }
  return "?";
}

// Tries the values from 0 through Scroll, so Scroll must stay the last enumerator for every name
// to be found. On failure `out` is left untouched.
bool PointerEventTypeFromName(const std::string& name, PointerEventType& out) {
  for (int i = 0; i <= static_cast<int>(PointerEventType::Scroll); ++i)
    if (name == ToString(static_cast<PointerEventType>(i))) {
      out = static_cast<PointerEventType>(i);
      return true;
    }
  return false;
}

// ---------------------------------------------------------------- raycasts

void RaycastGraphics(Vec2 screen, const Canvas* canvas, std::vector<RaycastResult>& out) {
  std::vector<Graphic*> hits = Canvas::RaycastAll(screen);
  int n = static_cast<int>(hits.size());
  for (int i = 0; i < n; ++i) {
    Graphic* g = hits[static_cast<size_t>(i)];
    // A null canvas accepts the hits of all canvases.
    if (canvas && !g->gameObject()->IsChildOf(canvas->gameObject())) continue;
    RaycastResult r;
    r.gameObject = g->gameObject();
    Canvas* c = g->canvas();
    Camera* cam = c ? c->eventCamera() : nullptr;
    r.eventCamera = cam;
    r.sortingOrder = c ? c->renderOrder() : 0;
    // Counts down from the topmost hit: three hits get depths 3, 2, 1. Hits skipped by the canvas
    // filter still use up their number, so depths may have gaps but keep their order.
    r.depth = n - i;
    r.screenPosition = screen;
    Vec3 world;
    // For a degenerate rect the hit is still reported, with worldPosition and distance at their
    // defaults. Overlay hits have no camera to measure from and keep the default distance too.
    if (RectTransformUtility::ScreenPointToWorldPointInRectangle(g->rectTransform(), screen, cam, world)) {
      r.worldPosition = world;
      if (cam) r.distance = Vec3::Distance(cam->gameObject()->position(), world);
    }
    out.push_back(std::move(r));
  }
}

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& out) const {
  const Canvas* c = GetComponent<Canvas>();
  if (!c) {
    Log::Warning("GraphicRaycaster on \"", name(), "\" has no Canvas on its object; no hits");
    return;
  }
  // `out` may already hold hits of other raycasters. Only the ones appended here are numbered, by
  // their position in the whole list.
  size_t start = out.size();
  RaycastGraphics(data.position, c, out);
  for (size_t i = start; i < out.size(); ++i) out[i].index = static_cast<int>(i);
}

void GraphicRaycaster::Reflect(TypeBuilder<GraphicRaycaster>&) {}

// ---------------------------------------------------------------- event system

EventSystem* EventSystem::current() {
  auto& list = Systems();
  return list.empty() ? nullptr : list.front();
}

void EventSystem::OnEnable() {
  auto& list = Systems();
  if (!listed_) {
    list.push_back(this);
    listed_ = true;
  }
  if (list.size() > 1)
    Log::Warning("EventSystem on \"", name(), "\": another one (on \"", list.front()->name(),
                 "\") is enabled; only that one processes input");
}

void EventSystem::OnDisable() {
  if (listed_) std::erase(Systems(), this);
  listed_ = false;
}

EventSystem::~EventSystem() {
  if (listed_) std::erase(Systems(), this);
}

// At creation, so components created with it can look the module up in their own Awake.
void EventSystem::Awake() { EnsureModule(); }

// Returns the module in use, adding one if the object has none. The mark on the added one lets a
// module added later on purpose replace it, see currentInputModule.
PointerInputModule* EventSystem::EnsureModule() {
  PointerInputModule* m = currentInputModule();
  if (!m) {
    m = gameObject()->AddComponent<PointerInputModule>();
    m->autoAdded_ = true;
  }
  return m;
}

PointerInputModule* EventSystem::currentInputModule() const {
  // A module that was added on purpose wins over the one added automatically.
  PointerInputModule* fallback = nullptr;
  for (PointerInputModule* m : gameObject()->GetComponents<PointerInputModule>()) {
    if (!m->autoAdded_) return m;
    if (!fallback) fallback = m;
  }
  return fallback;
}

void EventSystem::Process() {
  if (!isActiveAndEnabled()) return;
  EnsureModule()->Process();
}

// Graphics always come before the hits of extra raycasters, whatever their priority. The extra
// ones follow by ascending priority, with ties in the order of registration; sorting a copy keeps
// that order intact. Since the input module takes the front hit, an extra raycaster only gets the
// pointer where no graphic was hit.
void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const {
  out.clear();
  RaycastGraphics(data.position, nullptr, out);
  std::vector<PointerRaycaster*> extra = ExtraRaycasters();
  std::stable_sort(extra.begin(), extra.end(), [](auto* a, auto* b) { return a->priority() < b->priority(); });
  for (PointerRaycaster* r : extra) {
    size_t start = out.size();
    r->Raycast(data, out);
    for (size_t i = start; i < out.size(); ++i) out[i].module = r;
  }
  for (size_t i = 0; i < out.size(); ++i) out[i].index = static_cast<int>(i);
}

std::vector<RaycastResult> EventSystem::RaycastAll(const PointerEventData& data) const {
  std::vector<RaycastResult> out;
  RaycastAll(data, out);
  return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  PointerInputModule* m = currentInputModule();
  return m && m->IsPointerOverGameObject(pointerId);
}

void EventSystem::AddRaycaster(PointerRaycaster* r) {
  auto& list = ExtraRaycasters();
  if (r && std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
}

void EventSystem::RemoveRaycaster(PointerRaycaster* r) { std::erase(ExtraRaycasters(), r); }

void EventSystem::Reflect(TypeBuilder<EventSystem>& t) { t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold); }

// ---------------------------------------------------------------- input module

void PointerInputModule::SetInputOverride(PointerInput* in) {
  override_ = in;
  auto* obj = dynamic_cast<Object*>(in);
  overrideIsObject_ = obj != nullptr;
  overrideToken_ = obj ? obj->token() : std::weak_ptr<char>();
}

PointerInput* PointerInputModule::inputOverride() const {
  if (overrideIsObject_ && overrideToken_.expired()) return nullptr;
  return override_;
}

PointerInput& PointerInputModule::input() {
  PointerInput* o = inputOverride();
  return o ? *o : DefaultInput();
}

EventSystem* PointerInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

void PointerInputModule::ActivateModule() {
  active_ = true;
  // Forgets the last processed frame, so the module can run even if it already did in this frame.
  lastFrame_ = -1;
}

void PointerInputModule::DeactivateModule() {
  ReleaseAll();
  active_ = false;
}

// Leaves active_ as it is, so a module that is enabled again carries on without ActivateModule.
void PointerInputModule::OnDisable() { ReleaseAll(); }

const PointerEventData* PointerInputModule::GetPointerData(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : it->second.get();
}

bool PointerInputModule::IsPointerOverGameObject(int id) const {
  const PointerEventData* d = GetPointerData(id);
  return d && d->pointerEnter.get() != nullptr;
}

// Finds or makes the record for a pointer. `created` tells the caller that there is no earlier
// position to compute a delta from.
PointerEventData& PointerInputModule::Data(int id, bool& created) {
  auto& slot = pointers_[id];
  created = !slot;
  if (created) {
    slot = std::make_unique<PointerEventData>(eventSystem());
    slot->pointerId = id;
  }
  return *slot;
}

void PointerInputModule::Raycast(PointerEventData& d) {
  EventSystem* es = eventSystem();
  hits_.clear();
  if (es) es->RaycastAll(d, hits_);
  if (hits_.empty())
    d.pointerCurrentRaycast.Clear();
  else
    d.pointerCurrentRaycast = hits_.front();
}

void PointerInputModule::Process() {
  if (!active_ || !isActiveAndEnabled()) return;
  long long frame = Time::frameCount();
  // Runs at most once per frame, since a second run would repeat the same button and touch edges.
  if (frame == lastFrame_) return;
  lastFrame_ = frame;
  PointerInput& in = input();
  bool touching = in.touchCount() > 0;
  // Also called with no touches, so that fingers missing from the input are released.
  ProcessTouches();
  if (touching) {
    // The mouse follows the first touch; counting it too would double every event.
    mouseParked_ = true;
    parkedAt_ = in.mousePosition();
  } else if (in.mousePresent()) {
    ProcessMouse();
  }
}

void PointerInputModule::ProcessTouches() {
  PointerInput& in = input();
  std::set<int> seen;
  int n = in.touchCount();
  for (int i = 0; i < n; ++i) {
    Touch t = in.GetTouch(i);
    if (t.type == TouchType::Indirect) continue;
    seen.insert(t.fingerId);
    bool created = false;
    PointerEventData& d = Data(t.fingerId, created);
    bool pressed = t.phase == TouchPhase::Began;
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A new or just pressed finger has not moved yet; without this, a reused record would report a
    // jump from its old position.
    d.delta = created || pressed ? Vec2{} : t.position - d.position;
    d.position = t.position;
    d.scrollDelta = {};
    d.button = InputButton::Left;
    Raycast(d);
    SceneObject* over = d.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
      // Hover is updated before the press, so enter events reach the target ahead of the down
      // event.
      if (d.pointerPress || d.dragging) Release(d, false);  // a finger id reused without its end
      Move(d, over);
      Press(d);
    }
    // Release needs the current hit for click and drop, so the hover is cleared only afterwards. A
    // lifted finger hovers over nothing, so its record is dropped; `d` dangles after the erase.
    if (released) {
      Release(d, t.phase == TouchPhase::Ended);
      Move(d, nullptr);
      pointers_.erase(t.fingerId);
    } else {
      Move(d, over);
      Drag(d);
    }
  }
  // Fingers that vanished without an end (a replaced input source) are let go.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    // Negative ids are skipped, which keeps the mouse record (-1) alive while fingers come and go.
    if (it->first >= 0 && !seen.count(it->first)) {
      Release(*it->second, false);
      Move(*it->second, nullptr);
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }
}

void PointerInputModule::ProcessMouse() {
  PointerInput& in = input();
  Vec2 pos = in.mousePosition();
  bool down = in.GetMouseButtonDown(0);
  if (mouseParked_) {
    // After touches end, the mouse stays ignored until it leaves the parked spot or its button
    // goes down. Otherwise it would hover over the place last touched.
    if (pos == parkedAt_ && !down) return;
    mouseParked_ = false;
  }
  bool created = false;
  PointerEventData& d = Data(-1, created);
  d.delta = created ? Vec2{} : pos - d.position;
  d.position = pos;
  d.scrollDelta = in.mouseScrollDelta();
  d.button = InputButton::Left;
  Raycast(d);
  SceneObject* over = d.pointerCurrentRaycast.gameObject.get();
  // Press runs before release, so a button that goes down and up within one frame still gives a
  // full click.
  if (down) Press(d);
  if (in.GetMouseButtonUp(0)) Release(d, true);
  Move(d, over);
  Drag(d);
  if (d.scrollDelta.SqrLength() > 0) ExecuteEvents::ExecuteHierarchy<ScrollHandler>(over, d);
}

void PointerInputModule::Press(PointerEventData& d) {
  using namespace ExecuteEvents;
  SceneObject* over = d.pointerCurrentRaycast.gameObject.get();
  d.Reset();
  d.eligibleForClick = true;
  d.delta = {};
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;

  SceneObject* pressed = ExecuteHierarchy<PointerDownHandler>(over, d);
  if (!pressed) pressed = GetEventHandler<PointerClickHandler>(over);  // a click handler without a down handler
  double now = Time::unscaledTime();
  // Each press is compared with the one before it, not with the first of the series. Presses on
  // one object at 1.0, 1.2 and 1.6 count 1, 2, 1, because the last gap of 0.4 is over the
  // interval. Another target also restarts at 1.
  if (pressed && pressed == d.lastPress.get() && now - d.clickTime < kMultiClickInterval)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  d.lastPress = pressed;
  d.pointerPress = pressed;
  d.rawPointerPress = over;
  d.pointerDrag = GetEventHandler<DragHandler>(over);
  if (SceneObject* drag = d.pointerDrag.get()) Execute<InitializePotentialDragHandler>(drag, d);
}

// Ends a press in a fixed order: up, click, drop, end drag. With allowClick false (canceled,
// vanished or reset pointers) click and drop are left out, but up and end drag are still sent, so
// handlers can undo their pressed or dragging state.
void PointerInputModule::Release(PointerEventData& d, bool allowClick) {
  using namespace ExecuteEvents;
  SceneObject* over = d.pointerCurrentRaycast.gameObject.get();
  SceneObject* pressed = d.pointerPress.get();
  if (pressed) Execute<PointerUpHandler>(pressed, d);
  // A click needs the click handler found from the object now under the pointer to be the pressed
  // one, so sliding off before letting go cancels it.
  if (allowClick && pressed && d.eligibleForClick && GetEventHandler<PointerClickHandler>(over) == pressed)
    Execute<PointerClickHandler>(pressed, d);
  SceneObject* drag = d.pointerDrag.get();
  if (allowClick && drag && d.dragging) ExecuteHierarchy<DropHandler>(over, d);
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  // dragging and pointerDrag are cleared after this call, so the end handler still sees them set.
  if (drag && d.dragging) Execute<EndDragHandler>(drag, d);
  d.dragging = false;
  d.pointerDrag = nullptr;
}

// Sends exit and enter events only for the part of the hierarchy that changed. Going from A/B/C to
// A/B/D exits C and enters D, while A and B stay hovered. Null `over` exits everything.
void PointerInputModule::Move(PointerEventData& d, SceneObject* over) {
  using namespace ExecuteEvents;
  if (!over || !d.pointerEnter) {
    // Iterates over a copy, because handlers run inside the loop and could change d.hovered.
    auto hovered = d.hovered;
    for (auto& h : hovered)
      if (SceneObject* o = h.get()) Execute<PointerExitHandler>(o, d);
    d.hovered.clear();
    if (!over) {
      d.pointerEnter = nullptr;
      return;
    }
  }
  SceneObject* old = d.pointerEnter.get();
  if (old == over) return;
  SceneObject* common = CommonRoot(old, over);
  for (SceneObject* t = old; t && t != common; t = t->parent()) {
    Execute<PointerExitHandler>(t, d);
    std::erase_if(d.hovered, [t](const Ref<SceneObject>& r) { return r.raw() == t; });
  }
  d.pointerEnter = over;
  for (SceneObject* t = over; t && t != common; t = t->parent()) {
    Execute<PointerEnterHandler>(t, d);
    d.hovered.emplace_back(t);
  }
}

void PointerInputModule::Drag(PointerEventData& d) {
  using namespace ExecuteEvents;
  SceneObject* drag = d.pointerDrag.get();
  if (!d.IsPointerMoving() || !drag) return;
  EventSystem* es = eventSystem();
  float threshold = static_cast<float>(es ? es->pixelDragThreshold : 10);
  // Compares squared lengths to avoid a square root. With a threshold of 10, a move of (6, 8)
  // gives 100 >= 100 and starts the drag. The distance is measured from the press position, so
  // slow moves add up over frames.
  if (!d.dragging && (!d.useDragThreshold || (d.position - d.pressPosition).SqrLength() >= threshold * threshold)) {
    Execute<BeginDragHandler>(drag, d);
    d.dragging = true;
  }
  if (!d.dragging) return;
  // When the pressed object is itself the one dragged, it keeps its press and can still be clicked
  // on release.
  if (d.pointerPress.raw() != drag) {
    // Whatever was pressed lets go once something else is dragged: no click.
    if (SceneObject* p = d.pointerPress.get()) Execute<PointerUpHandler>(p, d);
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  // Read again because the handlers called above may have cleared or destroyed the drag target.
  if ((drag = d.pointerDrag.get())) Execute<DragHandler>(drag, d);
}

// Lets go of all pointers without clicks or drops, sending the up, end drag and exit events still
// owed, then forgets them.
void PointerInputModule::ReleaseAll() {
  for (auto& [id, d] : pointers_) {
    Release(*d, false);
    Move(*d, nullptr);
  }
  pointers_.clear();
}

void PointerInputModule::Reflect(TypeBuilder<PointerInputModule>&) {}

// ---------------------------------------------------------------- install and registry

void InstallEventSystemProcessing(Engine& engine) {
  // Checks first, so repeated calls still leave a single runner and the pointer phase runs once.
  if (!engine.GetSystem<EventSystemRunner>()) engine.AddSystem<EventSystemRunner>();
}

void RegisterInputComponents() {
  RegisterComponent<EventSystem>("EventSystem");
  RegisterComponent<PointerInputModule>("PointerInputModule");
  RegisterComponent<GraphicRaycaster>("GraphicRaycaster");
  RegisterComponent<Selectable>("Selectable");
  RegisterComponent<Button>("Button");
  RegisterComponent<Toggle>("Toggle");
  RegisterComponent<Slider>("Slider");
  RegisterComponent<ScrollRect>("ScrollRect");
  RegisterComponent<EventTrigger>("EventTrigger");
}

}  // namespace eng
