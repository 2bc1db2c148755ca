#pragma once
// Scene-bound calls (SceneCall) that buttons, widgets and the pointer-event
// forwarder (EventTrigger) run, and EventTrigger itself.
//
// A call in scene data:
//   {"target": "Canvas/Menu", "component": "MenuPanel", "method": "Close", "int": 3}
// with at most one constant argument: "int", "float", "string", "bool" or
// "object" (an object path); "dynamic": true passes the widget's value
// instead (a toggle's bool, a slider's float). Without "component" every
// component on the target that has the method runs (like SendMessage);
// component "SceneObject" offers "SetActive" (bool).
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

template <class T> class TypeBuilder;
template <class T, class Enable> struct FieldTraits;
struct LoadContext;

struct SceneCall {
  Ref<SceneObject> target;
  std::string component;  // registered type name; "" = every component with the method
  std::string method;
  MessageArg arg;         // kind None = no argument
  Ref<SceneObject> objectArg;  // for arg kind Object (resolved from data)
  bool dynamic = false;   // pass the caller's value

  /// Runs the call; problems (target gone, no such method) are logged with `who`.
  void Invoke(const std::string& who, const MessageArg* dynamicValue = nullptr) const;
};

/// Runs every call of a list in order.
void InvokeAll(const std::vector<SceneCall>& calls, const std::string& who, const MessageArg* dynamicValue = nullptr);

template <>
struct FieldTraits<SceneCall, void> {
  static constexpr const char* kKind = "call {target, component, method, int|float|string|bool|object|dynamic}";
  static bool Read(SceneCall& out, const nlohmann::json& j, LoadContext& ctx);
  static void Copy(SceneCall& d, const SceneCall& s, const CloneContext& ctx);
};

/// Forwards pointer events on its object to scene-bound call lists and to
/// code listeners. It takes only the kinds it has entries or listeners for,
/// so a forwarder with press entries does not swallow a parent's drag.
class EventTrigger : public Component,
                     public PointerEventFilter,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public InitializePotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler,
                     public ScrollHandler {
 public:
  struct Entry {
    PointerEventType eventID = PointerEventType::PointerClick;
    std::vector<SceneCall> calls;
  };
  std::vector<Entry> triggers;

  /// Code listeners for one kind of event.
  Signal<PointerEventData&>& On(PointerEventType type);

  bool HandlesPointerEvent(PointerEventType type) const override;
  void OnPointerEnter(PointerEventData& e) override { Fire(PointerEventType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Fire(PointerEventType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Fire(PointerEventType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(PointerEventType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(PointerEventType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Fire(PointerEventType::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Fire(PointerEventType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Fire(PointerEventType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Fire(PointerEventType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Fire(PointerEventType::Drop, e); }
  void OnScroll(PointerEventData& e) override { Fire(PointerEventType::Scroll, e); }

  static void Reflect(TypeBuilder<EventTrigger>& t);

 private:
  static constexpr int kKinds = static_cast<int>(PointerEventType::Scroll) + 1;
  void Fire(PointerEventType type, PointerEventData& e);
  Signal<PointerEventData&> listeners_[kKinds];
};

template <>
struct FieldTraits<EventTrigger::Entry, void> {
  static constexpr const char* kKind = "trigger {event, calls}";
  static bool Read(EventTrigger::Entry& out, const nlohmann::json& j, LoadContext& ctx);
  static void Copy(EventTrigger::Entry& d, const EventTrigger::Entry& s, const CloneContext& ctx);
};

}  // namespace eng
