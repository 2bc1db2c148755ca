/*
 * Queues input events made by code and hands them over when Poll is called. Touch, mouse and key
 * calls append to one queue, so calls of different kinds keep their order. The touch calls also
 * share a last position per finger, which lets a touch end or cancel without one being given.
 */
#include "engine/input/ScriptedInputSource.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace eng {

void ScriptedInputSource::Push(InputEvent::Type type, int id, Vec2 pos, float pressure) {
  InputEvent ev;
  ev.type = type;
  ev.id = id;
  ev.position = pos;
  ev.pressure = pressure;
  queue_.push_back(std::move(ev));
}

void ScriptedInputSource::BeginTouch(int finger, Vec2 position, float pressure) {
  lastFinger_[finger] = position;
  Push(InputEvent::Type::FingerDown, finger, position, pressure);
}

void ScriptedInputSource::MoveTouch(int finger, Vec2 position) {
  lastFinger_[finger] = position;
  Push(InputEvent::Type::FingerMove, finger, position);
}

// Ends where the finger was last placed: BeginTouch(1, {10, 20}) then EndTouch(1) releases at (10,
// 20). For a finger not seen before, the map lookup inserts a default position.
void ScriptedInputSource::EndTouch(int finger) { EndTouch(finger, lastFinger_[finger]); }

void ScriptedInputSource::EndTouch(int finger, Vec2 position) {
  lastFinger_[finger] = position;
  Push(InputEvent::Type::FingerUp, finger, position);
}

void ScriptedInputSource::CancelTouch(int finger) { Push(InputEvent::Type::FingerCancel, finger, lastFinger_[finger]); }

void ScriptedInputSource::MoveMouse(Vec2 position) { Push(InputEvent::Type::MouseMove, 0, position); }
// Button events carry no position of their own; call MoveMouse first to press at a chosen point.
void ScriptedInputSource::PressMouse(int button) { Push(InputEvent::Type::MouseDown, button, {}); }
void ScriptedInputSource::ReleaseMouse(int button) { Push(InputEvent::Type::MouseUp, button, {}); }
void ScriptedInputSource::Scroll(Vec2 amount) { Push(InputEvent::Type::MouseWheel, 0, amount); }
void ScriptedInputSource::ReleaseAll() { Push(InputEvent::Type::ReleaseAll, 0, {}); }

void ScriptedInputSource::PressKey(std::string_view key) {
  // Normalizing here makes "Left Shift" and "left shift" the same key, so a press and its release
  // match.
  std::string k = Input::NormalizeKeyName(key);
  if (k.empty()) {
    Log::Warning("scripted input: no key named \"", key, "\"; press dropped");
    return;
  }
  InputEvent ev;
  ev.type = InputEvent::Type::KeyDown;
  ev.key = k;
  queue_.push_back(std::move(ev));
}

void ScriptedInputSource::ReleaseKey(std::string_view key) {
  std::string k = Input::NormalizeKeyName(key);
  if (k.empty()) {
    Log::Warning("scripted input: no key named \"", key, "\"; release dropped");
    return;
  }
  InputEvent ev;
  ev.type = InputEvent::Type::KeyUp;
  ev.key = k;
  queue_.push_back(std::move(ev));
}

void ScriptedInputSource::Poll(std::vector<InputEvent>& out) {
  // Appends, because out may already hold events deferred from the previous frame.
  out.insert(out.end(), queue_.begin(), queue_.end());
  queue_.clear();
}

}  // namespace eng
