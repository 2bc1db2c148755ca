/*
 * Loads, checks, copies and runs calls that scene data binds to methods on scene objects, and
 * feeds pointer events into them. Reading a call rejects malformed data early, including unknown
 * component types and methods where a component is named. Running it looks up the target again
 * each time, so a missing object or method ends in a logged warning instead of a crash. An event
 * reaches the matching entries' calls first and the code listeners after them. Call and entry
 * lists are copied before they run, because a call may change them.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

namespace eng {
namespace {

const char* KindName(MessageArg::Kind k) {
  switch (k) {
    case MessageArg::Kind::None: return "no argument";
    case MessageArg::Kind::Int: return "int";
    case MessageArg::Kind::Float: return "float";
    case MessageArg::Kind::String: return "string";
    case MessageArg::Kind::Bool: return "bool";
    case MessageArg::Kind::Object: return "object";
  }
  return "?";
}

// Bool converts one way only: a method that wants a bool takes int data, but one that wants an int
// refuses a bool. None matches only None, so a method without an argument rejects a constant.
bool Compatible(MessageArg::Kind want, MessageArg::Kind have) {
  using K = MessageArg::Kind;
  // The registry converts int <-> float, and int -> bool.
  return want == have || (want == K::Int && have == K::Float) || (want == K::Float && have == K::Int) ||
         (want == K::Bool && have == K::Int);
}

// Handles the one method offered on the object itself, which is not looked up through the
// registry. An int is accepted as well, with 0 meaning false, in line with Compatible. Returning
// false leaves the logging to Invoke.
bool CallSceneObject(SceneObject* target, const std::string& method, const MessageArg& a) {
  if (method == "SetActive" && (a.kind == MessageArg::Kind::Bool || a.kind == MessageArg::Kind::Int)) {
    target->SetActive(a.kind == MessageArg::Kind::Bool ? a.b : a.i != 0);
    return true;
  }
  return false;
}

}  // namespace

void SceneCall::Invoke(const std::string& who, const MessageArg* dynamicValue) const {
  SceneObject* t = target.get();
  if (!t) {
    Log::Warning(who, ": call ", component.empty() ? "" : component + ".", method, " has no target",
                 target.IsGone() ? " (it was destroyed)" : "");
    return;
  }
  MessageArg a = arg;
  // A dynamic call keeps its constant argument when the caller passes no value, which is the case
  // for calls run from EventTrigger::Fire.
  if (dynamic && dynamicValue) a = *dynamicValue;
  // The object is resolved at call time from objectArg; the raw pointer in the argument is not
  // filled in when the data is read.
  if (a.kind == MessageArg::Kind::Object && !dynamic) a.obj = objectArg.get();

  if (component == "SceneObject") {
    if (!CallSceneObject(t, method, a))
      Log::Warning(who, ": SceneObject has no method ", method, " taking ", KindName(a.kind));
    return;
  }
  if (!component.empty()) {
    Component* c = t->GetComponentByTypeName(component);
    if (!c) {
      Log::Warning(who, ": \"", t->name(), "\" has no ", component, " for the call ", method);
      return;
    }
    if (!InvokeMethod(c, method, a)) Log::Warning(who, ": ", component, " has no method ", method);
    return;
  }
  // Like SendMessage: every component that has the method runs.
  std::vector<Ref<Component>> comps;
  // Holds references because a method run here may destroy a sibling component; the loop below
  // skips a reference that has become null.
  for (auto& c : t->components()) comps.emplace_back(c.get());
  // One component that has the method is enough; the warning appears only when none had it.
  int handled = 0;
  for (auto& r : comps)
    if (Component* c = r.get(); c && InvokeMethod(c, method, a)) ++handled;
  if (!handled) Log::Warning(who, ": no component on \"", t->name(), "\" has a method ", method);
}

void InvokeAll(const std::vector<SceneCall>& calls, const std::string& who, const MessageArg* dynamicValue) {
  // A call may change the list's owner; copy first.
  std::vector<SceneCall> copy = calls;
  for (const SceneCall& c : copy) c.Invoke(who, dynamicValue);
}

bool FieldTraits<SceneCall, void>::Read(SceneCall& out, const json& j, LoadContext& ctx) {
  if (!j.is_object()) return false;
  // Clears whatever the caller passed in, so no old argument or flag survives for keys the data
  // leaves out. After a failed read the call may be partly filled.
  out = SceneCall();
  // An absent key succeeds and keeps the default, and only a wrong type fails. That is why the
  // empty method name needs its own test below.
  auto str = [&](const char* key, std::string& dst) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) {
      ctx.Error(std::string("call: \"") + key + "\" must be a string");
      return false;
    }
    dst = j[key].get<std::string>();
    return true;
  };
  if (!str("component", out.component) || !str("method", out.method)) return false;
  if (out.method.empty()) {
    ctx.Error("call: \"method\" is missing");
    return false;
  }
  if (!j.contains("target")) {
    ctx.Error("call " + out.method + ": \"target\" is missing");
    return false;
  }
  if (!FieldTraits<Ref<SceneObject>>::Read(out.target, j["target"], ctx)) {
    ctx.Error("call " + out.method + ": \"target\" must be an object path");
    return false;
  }
  int args = 0;
  using K = MessageArg::Kind;
  if (j.contains("int")) {
    ++args;
    if (!j["int"].is_number_integer()) return ctx.Error("call " + out.method + ": \"int\" must be an integer"), false;
    out.arg.kind = K::Int;
    out.arg.i = j["int"].get<int>();
  }
  if (j.contains("float")) {
    ++args;
    if (!j["float"].is_number()) return ctx.Error("call " + out.method + ": \"float\" must be a number"), false;
    out.arg.kind = K::Float;
    out.arg.f = j["float"].get<float>();
  }
  if (j.contains("string")) {
    ++args;
    if (!j["string"].is_string()) return ctx.Error("call " + out.method + ": \"string\" must be a string"), false;
    out.arg.kind = K::String;
    out.arg.s = j["string"].get<std::string>();
  }
  if (j.contains("bool")) {
    ++args;
    if (!j["bool"].is_boolean()) return ctx.Error("call " + out.method + ": \"bool\" must be true or false"), false;
    out.arg.kind = K::Bool;
    out.arg.b = j["bool"].get<bool>();
  }
  if (j.contains("object")) {
    ++args;
    if (!FieldTraits<Ref<SceneObject>>::Read(out.objectArg, j["object"], ctx))
      return ctx.Error("call " + out.method + ": \"object\" must be an object path"), false;
    out.arg.kind = K::Object;
  }
  if (j.contains("dynamic")) {
    if (!j["dynamic"].is_boolean()) return ctx.Error("call " + out.method + ": \"dynamic\" must be true or false"), false;
    out.dynamic = j["dynamic"].get<bool>();
  }
  // "dynamic" is not counted, so a call may carry it together with one constant, which then serves
  // as the fallback.
  if (args > 1) {
    ctx.Error("call " + out.method + ": more than one argument given");
    return false;
  }
  // The named component and method must exist; checked now so data validation reports them.
  if (!out.component.empty() && out.component != "SceneObject") {
    const TypeInfo* type = TypeRegistry::Get().Find(out.component);
    if (!type) {
      ctx.Error("call " + out.method + ": no component type \"" + out.component + "\"");
      return false;
    }
    const MethodInfo* m = type->FindMethod(out.method);
    if (!m) {
      ctx.Error("call: " + out.component + " has no method " + out.method);
      return false;
    }
    // A dynamic value's kind is known only when the call runs, so the check is skipped for it.
    // Otherwise, a method taking an int accepts "float": 2.5 but refuses "string": "2".
    if (!out.dynamic && !Compatible(m->arg, out.arg.kind)) {
      ctx.Error("call " + out.component + "." + out.method + ": takes " + KindName(m->arg) + ", data gives " +
                KindName(out.arg.kind));
      return false;
    }
  } else if (out.component == "SceneObject" && out.method != "SetActive") {
    ctx.Error("call: SceneObject has no method " + out.method);
    return false;
  }
  return true;
}

// The plain assignment leaves both references pointing at the source's objects, so the remapping
// must come after it.
void FieldTraits<SceneCall, void>::Copy(SceneCall& d, const SceneCall& s, const CloneContext& ctx) {
  d = s;
  d.target = ctx.Remap(s.target.get());
  d.objectArg = ctx.Remap(s.objectArg.get());
}

bool FieldTraits<EventTrigger::Entry, void>::Read(EventTrigger::Entry& out, const json& j, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("event") || !j["event"].is_string()) {
    ctx.Error("trigger: needs \"event\" (PointerDown, PointerUp, PointerClick, PointerEnter, PointerExit, BeginDrag, Drag, EndDrag, Drop, Scroll)");
    return false;
  }
  if (!PointerEventTypeFromName(j["event"].get<std::string>(), out.eventID)) {
    ctx.Error("trigger: unknown event \"" + j["event"].get<std::string>() + "\"");
    return false;
  }
  if (!j.contains("calls")) return true;
  return FieldTraits<std::vector<SceneCall>>::Read(out.calls, j["calls"], ctx);
}

void FieldTraits<EventTrigger::Entry, void>::Copy(EventTrigger::Entry& d, const EventTrigger::Entry& s,
                                                  const CloneContext& ctx) {
  d.eventID = s.eventID;
  FieldTraits<std::vector<SceneCall>>::Copy(d.calls, s.calls, ctx);
}

Signal<PointerEventData&>& EventTrigger::On(PointerEventType type) { return listeners_[static_cast<int>(type)]; }

// An entry counts even when its call list is empty, so it still makes this object take that kind
// of event.
bool EventTrigger::HandlesPointerEvent(PointerEventType type) const {
  if (listeners_[static_cast<int>(type)].size() > 0) return true;
  for (auto& e : triggers)
    if (e.eventID == type) return true;
  return false;
}

// No dynamic value is handed to the calls; only the code listeners receive the event data itself.
void EventTrigger::Fire(PointerEventType type, PointerEventData& e) {
  std::string who = "EventTrigger on \"" + name() + "\"";
  // Copy: a call may edit the entry list.
  std::vector<Entry> entries = triggers;
  for (auto& entry : entries)
    if (entry.eventID == type) InvokeAll(entry.calls, who);
  listeners_[static_cast<int>(type)].Emit(e);
}

void EventTrigger::Reflect(TypeBuilder<EventTrigger>& t) { t.Field("triggers", &EventTrigger::triggers); }

}  // namespace eng
