/*
 * Turns batches of input events into one state per frame that game code can query.
 * InputState::Apply updates touches, buttons, keys, scroll and smoothed axes, and the functions in
 * the Input namespace read the result through CurrentInputState. When a finger, button or key is
 * pressed and released within one batch, the second event goes to `carried` for a later call, so
 * that both edges can be seen. The primary finger, when there is one, also drives the mouse
 * position and the left button.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/platform/Application.h"

namespace eng {
namespace {

constexpr float kAxisSpeed = 3.0f;    // units per second towards the pressed direction and back to rest
constexpr float kMouseAxisScale = 0.1f;
constexpr double kTapInterval = 0.5;  // seconds: a tap this long at most, and this close to the previous one
constexpr size_t kMaxCarried = 1024;

bool IsEnded(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

/// Logs a problem with a name once, so a per-frame query does not flood the log.
void WarnOnce(const std::string& what) {
  static std::set<std::string> seen;
  if (seen.insert(what).second) Log::Warning(what);
}

const std::set<std::string, std::less<>>& NamedKeys() {
  static const std::set<std::string, std::less<>> keys = [] {
    std::set<std::string, std::less<>> k = {
        "space", "return", "enter", "escape", "tab", "backspace", "delete", "insert", "home", "end",
        "page up", "page down", "up", "down", "left", "right", "left shift", "right shift", "left ctrl",
        "right ctrl", "left alt", "right alt", "left cmd", "right cmd", "caps lock", "menu"};
    for (int i = 1; i <= 12; ++i) k.insert("f" + std::to_string(i));
    for (int i = 0; i <= 9; ++i) k.insert("[" + std::to_string(i) + "]");
    return k;
  }();
  return keys;
}

// How far a finger may stray and still count as tapping: 32 at 160 dpi, and no less than 10, which
// applies at 50 dpi and below.
float TapSlop() { return std::max(10.0f, Screen::dpi() * 0.2f); }

bool AnyHeld(const InputState& s, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (s.keysHeld.count(k)) return true;
  return false;
}

float RawAxis(const InputState& s, bool horizontal) {
  if (horizontal) return (AnyHeld(s, {"right", "d"}) ? 1.0f : 0.0f) - (AnyHeld(s, {"left", "a"}) ? 1.0f : 0.0f);
  return (AnyHeld(s, {"up", "w"}) ? 1.0f : 0.0f) - (AnyHeld(s, {"down", "s"}) ? 1.0f : 0.0f);
}

// With dt 0.1 a step is 0.3, so a held key takes the axis through 0.3, 0.6 and 0.9 to 1. Turning
// to the other side at 0.6 starts from 0 and gives -0.3.
void Smooth(float& value, float raw, float dt) {
  if (raw != 0) {
    if (value != 0 && (value > 0) != (raw > 0)) value = 0;  // reversing snaps through rest
    value = MoveTowards(value, raw, kAxisSpeed * dt);
  } else {
    value = MoveTowards(value, 0, kAxisSpeed * dt);
  }
}

// Names the source of an event so that Apply can keep each source's events in order. The letter
// keeps finger 0 and mouse button 0 apart. Mouse moves, the wheel and ReleaseAll get an empty name
// and are never held back.
std::string Channel(const InputEvent& ev) {
  using T = InputEvent::Type;
  switch (ev.type) {
    case T::FingerDown: case T::FingerMove: case T::FingerUp: case T::FingerCancel:
      return "f" + std::to_string(ev.id);
    case T::MouseDown: case T::MouseUp:
      return "m" + std::to_string(ev.id);
    case T::KeyDown: case T::KeyUp:
      return "k" + ev.key;
    default:
      return "";
  }
}

}  // namespace

const char* ToString(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "?";
}

InputState& CurrentInputState() {
  static InputState state;
  return state;
}

// The order matters: old touches and edges are cleared, the batch is applied, then mouse, button
// edges and axes are derived from the result. `carried` is only appended to or trimmed here, so
// the caller empties it, and it must not be the same vector as `batch`, which is being looped over
// meanwhile.
void InputState::Apply(const std::vector<InputEvent>& batch, std::vector<InputEvent>& carried, float dt, double now) {
  using T = InputEvent::Type;
  // clocks runs parallel to touches, index for index; whatever adds to or erases from one must do
  // the same to the other.
  clocks.resize(touches.size());

  // Touches that ended last frame leave the list; the rest rest until moved.
  for (size_t i = touches.size(); i-- > 0;)
    if (IsEnded(touches[i].phase)) {
      touches.erase(touches.begin() + static_cast<long>(i));
      clocks.erase(clocks.begin() + static_cast<long>(i));
    }
  for (auto& t : touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  auto find = [&](int id) -> int {
    for (size_t i = 0; i < touches.size(); ++i)
      if (touches[i].fingerId == id) return static_cast<int>(i);
    return -1;
  };
  // An ended touch stays listed for one frame, so the primary finger is let go only in the call
  // after its release. The release frame can therefore still report its position and the button
  // going up.
  if (primaryFinger >= 0 && find(primaryFinger) < 0) primaryFinger = -1;

  bool prevHeld[kButtons];
  std::copy(std::begin(held), std::end(held), prevHeld);
  bool realDown[kButtons] = {}, realUp[kButtons] = {};
  keysDown.clear();
  keysUp.clear();
  scroll = {};
  Vec2 realDelta;
  bool realMoved = false;
  // Channels with an event held back in this call. Later events on such a channel wait too,
  // otherwise a second press could overtake the release before it.
  std::set<std::string> blocked;

  auto moveTouch = [&](int i, Vec2 pos) {
    Touch& t = touches[static_cast<size_t>(i)];
    if (pos == t.position) return;
    t.deltaPosition += pos - t.position;
    t.position = pos;
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    t.deltaTime = static_cast<float>(now - clocks[static_cast<size_t>(i)].changed);
    clocks[static_cast<size_t>(i)].changed = now;
  };

  for (const InputEvent& ev : batch) {
    std::string ch = Channel(ev);
    if (!ch.empty() && blocked.count(ch)) {
      carried.push_back(ev);
      continue;
    }
    bool apply = true;  // false: conflicts with this frame's earlier change; wait a frame
    switch (ev.type) {
      case T::FingerDown: {
        int i = find(ev.id);
        // The finger's previous touch is still listed with its end phase; the new one waits until
        // that entry is gone, so an id is not listed twice.
        if (i >= 0 && IsEnded(touches[static_cast<size_t>(i)].phase)) {
          apply = false;
        } else if (i >= 0) {
          Log::Warning("input: finger ", ev.id, " went down while already down; taken as a move");
          moveTouch(i, ev.position);
        } else {
          Touch t;
          t.fingerId = ev.id;
          t.position = t.rawPosition = ev.position;
          t.pressure = ev.pressure;
          t.phase = TouchPhase::Began;
          // If the last tap ended at 10.0 s, a finger landing nearby at 10.3 s gets tapCount 2,
          // and one landing at 10.6 s gets 1.
          bool repeat = now - lastTapTime <= kTapInterval && Vec2::Distance(ev.position, lastTapPosition) <= TapSlop();
          t.tapCount = repeat ? lastTapCount + 1 : 1;
          // Only a finger landing while no other is down can become primary, so the second finger
          // of a pinch does not take over the mouse, not even after the first lifts.
          bool othersDown = std::any_of(touches.begin(), touches.end(), [](const Touch& o) { return !IsEnded(o.phase); });
          if (primaryFinger < 0 && !othersDown) primaryFinger = ev.id;
          touches.push_back(t);
          clocks.push_back({now, now});
        }
        break;
      }
      case T::FingerMove: {
        int i = find(ev.id);
        if (i < 0 || IsEnded(touches[static_cast<size_t>(i)].phase))
          Log::Warning("input: move of finger ", ev.id, ", which is not down; ignored");
        else
          moveTouch(i, ev.position);
        break;
      }
      case T::FingerUp:
      case T::FingerCancel: {
        int i = find(ev.id);
        if (i < 0 || IsEnded(touches[static_cast<size_t>(i)].phase)) {
          Log::Warning("input: release of finger ", ev.id, ", which is not down; ignored");
          break;
        }
        Touch& t = touches[static_cast<size_t>(i)];
        // Down and up came in one batch: the release waits, so that the Began phase is seen for a
        // frame.
        if (t.phase == TouchPhase::Began) {
          apply = false;
          break;
        }
        if (ev.type == T::FingerUp) moveTouch(i, ev.position);
        Touch& e = touches[static_cast<size_t>(i)];
        e.deltaTime = static_cast<float>(now - clocks[static_cast<size_t>(i)].changed);
        clocks[static_cast<size_t>(i)].changed = now;
        e.phase = ev.type == T::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        bool tap = ev.type == T::FingerUp && now - clocks[static_cast<size_t>(i)].began <= kTapInterval &&
                   Vec2::Distance(e.position, e.rawPosition) <= TapSlop();
        // After anything but a tap the time is set far in the past, so the next touch starts again
        // at tapCount 1.
        lastTapTime = tap ? now : -1e9;
        lastTapPosition = e.position;
        lastTapCount = tap ? e.tapCount : 0;
        break;
      }
      case T::MouseMove:
        realDelta += ev.position - realPosition;
        realPosition = ev.position;
        realMoved = true;
        break;
      case T::MouseDown:
      case T::MouseUp: {
        if (ev.id < 0 || ev.id >= kButtons) break;  // buttons beyond the middle one are not tracked
        bool press = ev.type == T::MouseDown;
        if (realHeld[ev.id] == press) break;  // repeated edge
        // A press after a release in the same frame, or the reverse, waits. With down and up in
        // one batch, this frame reports the press and a later one the release.
        if (press ? realUp[ev.id] : realDown[ev.id]) {
          apply = false;
          break;
        }
        realHeld[ev.id] = press;
        (press ? realDown : realUp)[ev.id] = true;
        break;
      }
      case T::MouseWheel:
        scroll += ev.position;
        break;
      case T::KeyDown:
      case T::KeyUp: {
        if (ev.key.empty()) break;
        bool press = ev.type == T::KeyDown;
        bool isHeld = keysHeld.count(ev.key) > 0;
        if (isHeld == press) break;  // key repeat or a stray release
        if (press ? keysUp.count(ev.key) : keysDown.count(ev.key)) {
          apply = false;
          break;
        }
        if (press) {
          keysHeld.insert(ev.key);
          keysDown.insert(ev.key);
        } else {
          keysHeld.erase(ev.key);
          keysUp.insert(ev.key);
        }
        break;
      }
      // Takes effect at once, even for a touch that began in this batch. Touches are canceled and
      // keys go up here; the buttons' up edges follow from the comparison with prevHeld below.
      case T::ReleaseAll:
        for (auto& t : touches)
          if (!IsEnded(t.phase)) t.phase = TouchPhase::Canceled;
        for (auto& k : keysHeld) keysUp.insert(k);
        keysHeld.clear();
        for (int b = 0; b < kButtons; ++b) realHeld[b] = false;
        break;
    }
    if (!apply) {
      blocked.insert(ch);
      carried.push_back(ev);
    }
  }
  if (carried.size() > kMaxCarried) {
    Log::Warning("input: ", carried.size() - kMaxCarried, " queued events dropped");
    carried.erase(carried.begin(), carried.end() - static_cast<long>(kMaxCarried));
  }

  // The primary finger stands in for the mouse; otherwise the real mouse counts.
  int p = primaryFinger >= 0 ? find(primaryFinger) : -1;
  fromTouch = p >= 0;
  if (fromTouch) {
    mousePosition = touches[static_cast<size_t>(p)].position;
    mouseDelta = touches[static_cast<size_t>(p)].deltaPosition;
  } else {
    mouseDelta = realMoved ? realDelta : Vec2{};
    if (realMoved) mousePosition = realPosition;
  }
  for (int b = 0; b < kButtons; ++b) {
    // Button 0 is held by the real mouse or by the primary finger. Edges compare this combined
    // value with the previous frame's, so pressing one while the other is down gives no second
    // down edge.
    bool h = realHeld[b] || (b == 0 && fromTouch && !IsEnded(touches[static_cast<size_t>(p)].phase));
    down[b] = h && !prevHeld[b];
    up[b] = !h && prevHeld[b];
    held[b] = h;
  }
  Smooth(horizontal, RawAxis(*this, true), dt);
  Smooth(vertical, RawAxis(*this, false), dt);
}

namespace Input {
namespace {
const InputState& S() { return CurrentInputState(); }
bool ValidButton(int b) {
  if (b >= 0 && b < InputState::kButtons) return true;
  WarnOnce("Input: mouse button " + std::to_string(b) + " is not tracked (0 left, 1 right, 2 middle)");
  return false;
}
// Only the name asked for is normalized. Apply stores ev.key as it comes, so events must already
// use the normalized spelling, "escape" and not "Esc".
bool KeyQuery(std::string_view key, const std::set<std::string>& set) {
  std::string k = NormalizeKeyName(key);
  if (k.empty()) {
    WarnOnce("Input: no key named \"" + std::string(key) + "\"");
    return false;
  }
  return set.count(k) > 0;
}
}  // namespace

int touchCount() { return static_cast<int>(S().touches.size()); }

Touch GetTouch(int index) {
  if (index < 0 || index >= touchCount()) {
    Log::Warning("Input.GetTouch: index ", index, " out of range, touchCount=", touchCount());
    return Touch{};
  }
  return S().touches[static_cast<size_t>(index)];
}

// Refers to the live list, which the next Apply changes; copy the touches if they are needed
// longer.
const std::vector<Touch>& touches() { return S().touches; }
bool touchSupported() { return S().touchSupported; }
bool mousePresent() { return S().mousePresent; }
Vec2 mousePosition() { return S().mousePosition; }
Vec2 mouseScrollDelta() { return S().scroll; }
bool mouseFromTouch() { return S().fromTouch; }
bool GetMouseButton(int b) { return ValidButton(b) && S().held[b]; }
bool GetMouseButtonDown(int b) { return ValidButton(b) && S().down[b]; }
bool GetMouseButtonUp(int b) { return ValidButton(b) && S().up[b]; }

float GetAxisRaw(std::string_view axis) {
  const InputState& s = S();
  if (axis == "Mouse X") return s.mouseDelta.x * kMouseAxisScale;
  if (axis == "Mouse Y") return s.mouseDelta.y * kMouseAxisScale;
  if (axis == "Mouse ScrollWheel") return s.scroll.y * kMouseAxisScale;
  if (axis == "Horizontal") return RawAxis(s, true);
  if (axis == "Vertical") return RawAxis(s, false);
  WarnOnce("Input: no axis named \"" + std::string(axis) + "\"");
  return 0;
}

// Only the two key-driven axes have a smoothed value; other names fall through to the raw reading,
// which also warns about unknown ones.
float GetAxis(std::string_view axis) {
  if (axis == "Horizontal") return S().horizontal;
  if (axis == "Vertical") return S().vertical;
  return GetAxisRaw(axis);
}

bool GetKey(std::string_view key) { return KeyQuery(key, S().keysHeld); }
bool GetKeyDown(std::string_view key) { return KeyQuery(key, S().keysDown); }
bool GetKeyUp(std::string_view key) { return KeyQuery(key, S().keysUp); }
bool anyKey() { return !S().keysHeld.empty() || S().held[0] || S().held[1] || S().held[2]; }
bool anyKeyDown() { return !S().keysDown.empty() || S().down[0] || S().down[1] || S().down[2]; }

namespace {
enum class Edge { Held, Down, Up };
// Each key bound to a name keeps its own edges, so releasing "enter" while "space" is held still
// makes "Submit" report up.
bool Button(std::string_view name, Edge edge) {
  const InputState& s = S();
  const std::set<std::string>& keys = edge == Edge::Held ? s.keysHeld : edge == Edge::Down ? s.keysDown : s.keysUp;
  auto any = [&](std::initializer_list<const char*> list) {
    for (const char* k : list)
      if (keys.count(k)) return true;
    return false;
  };
  if (name == "Fire1") {
    bool mouse = edge == Edge::Held ? s.held[0] : edge == Edge::Down ? s.down[0] : s.up[0];
    return mouse || any({"left ctrl"});
  }
  if (name == "Jump") return any({"space"});
  if (name == "Submit") return any({"return", "enter", "space"});
  if (name == "Cancel") return any({"escape"});
  WarnOnce("Input: no button named \"" + std::string(name) + "\"");
  return false;
}
}  // namespace

bool GetButton(std::string_view b) { return Button(b, Edge::Held); }
bool GetButtonDown(std::string_view b) { return Button(b, Edge::Down); }
bool GetButtonUp(std::string_view b) { return Button(b, Edge::Up); }

// Brings a key name to the one spelling used in the key sets: " ESC " is lowercased and trimmed to
// "esc", and the alias table makes it "escape". An unknown name gives an empty string, which
// KeyQuery turns into a warning.
std::string NormalizeKeyName(std::string_view name) {
  std::string k;
  for (char c : name) k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  while (!k.empty() && k.back() == ' ') k.pop_back();
  while (!k.empty() && k.front() == ' ') k.erase(k.begin());
  static const std::pair<const char*, const char*> aliases[] = {
      {"esc", "escape"}, {"pageup", "page up"}, {"pagedown", "page down"}, {"keypad enter", "enter"},
      {"left control", "left ctrl"}, {"right control", "right ctrl"}, {"left gui", "left cmd"},
      {"right gui", "right cmd"}, {"capslock", "caps lock"}, {"application", "menu"}};
  for (auto& [from, to] : aliases)
    if (k == from) k = to;
  // "keypad 5" has 8 characters with the digit at index 7 and becomes "[5]"; "keypad enter" was
  // already settled by the alias table.
  if (k.size() > 7 && k.compare(0, 7, "keypad ") == 0 && k.size() == 8 && std::isdigit(static_cast<unsigned char>(k[7])))
    k = std::string("[") + k[7] + "]";
  // A single printable character is a key name of its own. A lone space was trimmed away above, so
  // that key is reached only as "space".
  if (k.size() == 1 && std::isgraph(static_cast<unsigned char>(k[0]))) return k;
  return NamedKeys().count(k) ? k : std::string();
}

}  // namespace Input
}  // namespace eng
