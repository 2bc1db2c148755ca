/*
 * Turns text messages about fingers into the touch list that the pointer input module polls.
 * Receive parses a message and either applies it to _touches at once or queues it in waiting_
 * while that finger has a press or release still to be processed. Update ages the list, replays
 * the queue and then runs the module. Awake must come first, because it claims the shared instance
 * and finds the module that OnEnable hooks this object into. On other platforms the mouse, axis
 * and button getters pass through to PointerInput.
 */
#include "input/ZkWebGLTouchInputOverride.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/platform/Browser.h"
#include "input/WebTouchMessage.h"

namespace hc {
namespace {

constexpr double kTicksPerSecond = 1e7;
// 719,162 days of 86,400 seconds, at ten million ticks a second.
constexpr long long kUnixEpochTicks = 621355968000000000LL;  // 0001-01-01 to 1970-01-01
constexpr size_t kMaxTouches = 32;  // more fingers than any screen takes

// snprintf cuts the text to the buffer, so a huge coordinate is shortened in the log rather than
// written past the end.
std::string PosText(eng::Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
  return buf;
}

bool IsEnd(eng::TouchPhase p) { return p == eng::TouchPhase::Ended || p == eng::TouchPhase::Canceled; }

}  // namespace

eng::Ref<ZkWebGLTouchInputOverride> ZkWebGLTouchInputOverride::_instance;

bool ZkWebGLTouchInputOverride::GetIsWebGL() { return eng::Application::platform() == eng::RuntimePlatform::WebGL; }

long long ZkWebGLTouchInputOverride::NowTicks() {
  // The system clock is read on the first call only, and later calls advance by engine time, so a
  // clock adjustment during play does not change the age of a touch. Microseconds times 10 give
  // ticks of 100 ns.
  static const long long boot = [] {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
  }();
  return boot + std::llround(eng::Time::realtimeSinceStartup() * kTicksPerSecond);
}

// ---------------------------------------------------------------- lifecycle

void ZkWebGLTouchInputOverride::Awake() {
  _isWebGLPlatform = GetIsWebGL();
  // A second instance asks for its own removal and leaves _instance alone. IsLive is false for it,
  // so its OnEnable, Update, OnDisable and OnDestroy do nothing.
  if (ZkWebGLTouchInputOverride* other = _instance.get(); other && other != this) {
    eng::Engine::Current()->Destroy(this);
    return;
  }
  _instance = this;
  // The module the event system reads (one added on purpose wins over one it added itself).
  auto* events = GetComponent<eng::EventSystem>();
  // When this object has an event system, its current module is taken even if that is null; the
  // direct component lookup serves only objects without an event system.
  _standaloneInputModule = events ? events->currentInputModule() : GetComponent<eng::PointerInputModule>();
  if (!_standaloneInputModule) {
    eng::Log::Error("StandaloneInputModule not found!");
    return;
  }
  gameObject()->SetName("EventSystem");  // the name the page sends to
  eng::Log::Info("WebGL touch input component initialized");
}

void ZkWebGLTouchInputOverride::OnEnable() {
  if (!IsLive()) return;
  if (!_isWebGLPlatform) {
    eng::Log::Info("Not in WebGL platform, using default input system");
    return;
  }
  // The counts cover one enabled period, and OnDisable logs them at its end.
  ResetCounters();
  InitializeWebGLTouches();
  eng::PointerInputModule* module = _standaloneInputModule.get();
  if (!module) return;
  if (!module->enabled()) module->SetEnabled(true);
  // The source is set before the module is deactivated and activated again, so the activation runs
  // with the override already in place.
  module->SetInputOverride(this);
  module->DeactivateModule();
  module->ActivateModule();
  eng::Log::Info("StandaloneInputModule configured for WebGL touch input");
}

void ZkWebGLTouchInputOverride::Update() {
  if (!_isWebGLPlatform || !IsLive()) return;
  const long long now = NowTicks();
  const auto stale = static_cast<long long>(kStaleSeconds * kTicksPerSecond);
  // Ended and cancelled touches are removed here and not in Apply, so that pointer processing can
  // read their last phase first.
  std::erase_if(_touches, [&](const TouchData& d) {
    if (IsEnd(d.touch.phase)) return true;
    // The limit is 3 s, or 30,000,000 ticks; a touch of exactly that age stays. A stale touch
    // leaves the list without going through an end phase.
    if (now - d.lastUpdateTime <= stale) return false;
    eng::Log::Warning("Touch id=", d.touch.fingerId, " dropped: no event for ", kStaleSeconds,
                      " s (its end message was lost)");
    return true;
  });
  // This frame's pointer processing has seen every phase: a touch with no new event stands still.
  for (TouchData& d : _touches) {
    // Has to be cleared before the queue is replayed, since MustWait holds messages back while a
    // press or release is unseen.
    d.unseen = false;
    if (d.touch.phase == eng::TouchPhase::Began || d.touch.phase == eng::TouchPhase::Moved) {
      d.touch.phase = eng::TouchPhase::Stationary;
      d.touch.deltaPosition = {};
    }
  }
  // Messages that waited for this frame go in now, in order; a finger's later ones may wait again.
  std::deque<Waiting> pending;
  // The queue is moved to a local because MustWait also searches waiting_: left there, each
  // message would find itself and wait again. With End, Start, End queued for one finger, the
  // first End is applied and the other two go back in order. The next frame takes the Start, and
  // the frame after that the last End.
  pending.swap(waiting_);
  for (const Waiting& w : pending) {
    if (MustWait(w.id))
      waiting_.push_back(w);
    else
      Apply(w.kind, w.id, w.at);
  }
  eng::PointerInputModule* module = _standaloneInputModule.get();
  // Lets the module read the phases just applied from the queue before the next Update makes them
  // stationary or removes them.
  if (module && module->inputOverride() == this) module->Process();  // harmless when it already ran this frame
}

void ZkWebGLTouchInputOverride::OnDisable() {
  if (!IsLive() || !_isWebGLPlatform) return;
  // The override is taken back only while it is still this object, so a source installed by other
  // code stays in place.
  if (eng::PointerInputModule* module = _standaloneInputModule.get(); module && module->inputOverride() == this)
    module->SetInputOverride(nullptr);
  eng::Log::Info("Touch events: Start=", _touchStartCount, ", Move=", _touchMoveCount, ", End=", _touchEndCount,
                 ", Cancel=", _touchCancelCount);
  // Fingers still down are forgotten, so a later move or end without a new start is logged as an
  // unknown identifier.
  _touches.clear();
  waiting_.clear();
}

void ZkWebGLTouchInputOverride::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the live instance.
  if (IsLive()) _instance = nullptr;
}

// ---------------------------------------------------------------- page messages

void ZkWebGLTouchInputOverride::OnWebGLTouchStart(const std::string& m) { Receive(Kind::Start, m); }
void ZkWebGLTouchInputOverride::OnWebGLTouchMove(const std::string& m) { Receive(Kind::Move, m); }
void ZkWebGLTouchInputOverride::OnWebGLTouchEnd(const std::string& m) { Receive(Kind::End, m); }
void ZkWebGLTouchInputOverride::OnWebGLTouchCancel(const std::string& m) { Receive(Kind::Cancel, m); }

// The pointer leads into _touches and holds only until the list next grows or shrinks, so look it
// up again and do not store it.
ZkWebGLTouchInputOverride::TouchData* ZkWebGLTouchInputOverride::Find(int id) {
  for (TouchData& d : _touches)
    if (d.touch.fingerId == id) return &d;
  return nullptr;
}

// Keeps each finger's messages in order: once one waits, later ones for the same id wait behind
// it. Otherwise only an unseen press or release holds messages back. An unseen move does not, so
// several moves in one frame overwrite each other and the last position stays. An id that is not
// listed need not wait.
bool ZkWebGLTouchInputOverride::MustWait(int id) const {
  for (const Waiting& w : waiting_)
    if (w.id == id) return true;
  for (const TouchData& d : _touches)
    if (d.touch.fingerId == id)
      return d.unseen && (d.touch.phase == eng::TouchPhase::Began || IsEnd(d.touch.phase));
  return false;
}

void ZkWebGLTouchInputOverride::Receive(Kind kind, const std::string& message) {
  if (!_isWebGLPlatform) return;
  std::string error;
  std::optional<WebTouchMessage> m = ParseWebTouchMessage(message, error);
  if (!m) {
    eng::Log::Error(error);
    return;
  }
  // The page's timestamp has to parse but goes no further; Apply stamps the touch with NowTicks,
  // the same clock Update uses to judge its age.
  const eng::Vec2 at{m->x, m->y};
  if (!MustWait(m->identifier)) {
    Apply(kind, m->identifier, at);
    return;
  }
  // At 256 entries the front message is given up for the new one, whichever finger it belongs to,
  // so the queue does not grow further.
  if (waiting_.size() >= kMaxWaiting) {
    eng::Log::Warning("Touch messages: more than ", kMaxWaiting, " waiting for a frame; the oldest is dropped");
    waiting_.pop_front();
  }
  waiting_.push_back({kind, m->identifier, at});
}

void ZkWebGLTouchInputOverride::Apply(Kind kind, int id, eng::Vec2 at) {
  const long long now = NowTicks();
  if (kind == Kind::Start) {
    ++_touchStartCount;
    // A start for an id already listed reuses that entry as a new press, which keeps one entry per
    // finger.
    TouchData* d = Find(id);
    if (!d) {
      // Ended touches that Update has not yet removed count towards the 32. Later messages for a
      // refused finger are logged as unknown.
      if (_touches.size() >= kMaxTouches) {
        eng::Log::Warning("Touch start: id=", id, " refused: ", kMaxTouches, " touches are already down");
        return;
      }
      TouchData fresh;
      eng::Touch& t = fresh.touch;
      t.fingerId = id;
      t.pressure = 1;
      t.maximumPossiblePressure = 1;
      t.type = eng::TouchType::Direct;
      t.tapCount = 1;
      t.radius = 1;
      t.radiusVariance = 0.1f;
      t.altitudeAngle = 0;
      t.azimuthAngle = 0;
      t.deltaTime = 0;
      _touches.push_back(fresh);
      // Taken after the push, because growing the vector may move its entries.
      d = &_touches.back();
    }
    d->touch.phase = eng::TouchPhase::Began;
    d->touch.position = at;
    d->touch.rawPosition = at;
    d->touch.deltaPosition = {};
    d->lastPosition = at;
    d->lastUpdateTime = now;
    // Makes MustWait hold this finger's next messages until Update has cleared the mark.
    d->unseen = true;
    eng::Log::Info("Touch start: id=", id, ", x=", at.x, ", y=", at.y);
    return;
  }
  const char* what = kind == Kind::Move ? "move" : kind == Kind::End ? "end" : "cancel";
  int& counter = kind == Kind::Move ? _touchMoveCount : kind == Kind::End ? _touchEndCount : _touchCancelCount;
  // Counted before the lookup, so the totals include messages for unknown fingers.
  ++counter;
  TouchData* d = Find(id);
  if (!d) {
    eng::Log::Warning("Touch ", what, " received for unknown identifier: ", id);
    return;
  }
  // Measured from the finger's previous event, so it must be worked out before lastPosition is
  // overwritten: going from (100, 50) to (104, 47) gives (4, -3).
  d->touch.deltaPosition = at - d->lastPosition;
  d->touch.position = at;
  d->lastPosition = at;
  d->touch.phase = kind == Kind::Move ? eng::TouchPhase::Moved
                 : kind == Kind::End  ? eng::TouchPhase::Ended
                                      : eng::TouchPhase::Canceled;
  d->lastUpdateTime = now;
  d->unseen = true;
  eng::Log::Info("Touch ", what, ": id=", id, ", x=", at.x, ", y=", at.y);
}

// ---------------------------------------------------------------- input source

bool ZkWebGLTouchInputOverride::touchSupported() { return _isWebGLPlatform; }
bool ZkWebGLTouchInputOverride::mousePresent() { return !_isWebGLPlatform && PointerInput::mousePresent(); }
int ZkWebGLTouchInputOverride::touchCount() { return _isWebGLPlatform ? static_cast<int>(_touches.size()) : 0; }

// Returns a copy, which later messages do not change, or a default touch when the index is out of
// range. An index can shift when Update removes entries, so follow a finger by fingerId and not by
// index.
eng::Touch ZkWebGLTouchInputOverride::GetTouch(int index) {
  if (!_isWebGLPlatform) return {};
  if (index < 0 || index >= static_cast<int>(_touches.size())) {
    eng::Log::Warning("GetTouch: index ", index, " out of range, touchCount=", _touches.size());
    return {};
  }
  const eng::Touch& t = _touches[static_cast<size_t>(index)].touch;
  eng::Log::Info("GetTouch: index=", index, ", id=", t.fingerId, ", phase=", eng::ToString(t.phase),
                 ", position=", PosText(t.position));
  return t;
}

eng::Vec2 ZkWebGLTouchInputOverride::mousePosition() { return _isWebGLPlatform ? eng::Vec2{} : PointerInput::mousePosition(); }
bool ZkWebGLTouchInputOverride::GetMouseButton(int b) { return !_isWebGLPlatform && PointerInput::GetMouseButton(b); }
bool ZkWebGLTouchInputOverride::GetMouseButtonDown(int b) { return !_isWebGLPlatform && PointerInput::GetMouseButtonDown(b); }
bool ZkWebGLTouchInputOverride::GetMouseButtonUp(int b) { return !_isWebGLPlatform && PointerInput::GetMouseButtonUp(b); }
// In the browser build axes read 0 and named buttons read false, so the module gets input from
// touches alone.
float ZkWebGLTouchInputOverride::GetAxisRaw(std::string_view a) { return _isWebGLPlatform ? 0.0f : PointerInput::GetAxisRaw(a); }
bool ZkWebGLTouchInputOverride::GetButtonDown(std::string_view b) { return !_isWebGLPlatform && PointerInput::GetButtonDown(b); }
eng::Vec2 ZkWebGLTouchInputOverride::mouseScrollDelta() { return _isWebGLPlatform ? eng::Vec2{} : PointerInput::mouseScrollDelta(); }

// ---------------------------------------------------------------- hooks and diagnostics

void ZkWebGLTouchInputOverride::InitializeWebGLTouches() {
  // The flag stays set through OnDisable, so enabling the component again does not start
  // forwarding twice. After a failed start it is still false, and the next OnEnable tries again.
  if (_isInitialized || !_isWebGLPlatform) return;
  RegisterTouchCallbacks();
}

// Does not look at _isInitialized itself, so a direct call starts forwarding again;
// InitializeWebGLTouches is the guarded way in.
void ZkWebGLTouchInputOverride::RegisterTouchCallbacks() {
  if (!_isWebGLPlatform) return;
  std::string error;
  if (!eng::Browser::StartTouchForwarding(error)) {
    eng::Log::Error("Failed to initialize WebGL touch system: ", error);
    return;
  }
  _isInitialized = true;
  eng::Log::Info("WebGL touch system initialized");
}

void ZkWebGLTouchInputOverride::ZkWebglTouchStaic() {
  if (!_isWebGLPlatform) return;
  ZkWebGLTouchInputOverride* live = _instance.get();
  eng::Log::Info("WebGL touch input: ", live ? "live on \"" + live->name() + "\"" : std::string("no live instance"));
}

void ZkWebGLTouchInputOverride::ResetCounters() {
  _touchStartCount = _touchMoveCount = _touchEndCount = _touchCancelCount = 0;
}

void ZkWebGLTouchInputOverride::PrintTouchStats() {
  eng::Log::Info("Platform: ", _isWebGLPlatform ? "WebGL" : "Editor/Other");
  eng::Log::Info("Touch events: Start=", _touchStartCount, ", Move=", _touchMoveCount, ", End=", _touchEndCount,
                 ", Cancel=", _touchCancelCount);
  eng::Log::Info("Current touches: ", _touches.size());
  for (size_t i = 0; i < _touches.size(); ++i) {
    const eng::Touch& t = _touches[i].touch;
    eng::Log::Info("Touch ", i, ": id=", t.fingerId, ", phase=", eng::ToString(t.phase), ", position=", PosText(t.position));
  }
}

void ZkWebGLTouchInputOverride::Reflect(eng::TypeBuilder<ZkWebGLTouchInputOverride>& t) {
  // The strings are the names these methods are registered under; when renaming a method, keep its
  // string in step with whatever calls it by name.
  t.Method("OnWebGLTouchStart", &ZkWebGLTouchInputOverride::OnWebGLTouchStart)
      .Method("OnWebGLTouchMove", &ZkWebGLTouchInputOverride::OnWebGLTouchMove)
      .Method("OnWebGLTouchEnd", &ZkWebGLTouchInputOverride::OnWebGLTouchEnd)
      .Method("OnWebGLTouchCancel", &ZkWebGLTouchInputOverride::OnWebGLTouchCancel)
      .Method("InitializeWebGLTouches", &ZkWebGLTouchInputOverride::InitializeWebGLTouches)
      .Method("RegisterTouchCallbacks", &ZkWebGLTouchInputOverride::RegisterTouchCallbacks)
      .Method("ZkWebglTouchStaic", &ZkWebGLTouchInputOverride::ZkWebglTouchStaic)
      .Method("ResetCounters", &ZkWebGLTouchInputOverride::ResetCounters)
      .Method("PrintTouchStats", &ZkWebGLTouchInputOverride::PrintTouchStats);
}

}  // namespace hc
