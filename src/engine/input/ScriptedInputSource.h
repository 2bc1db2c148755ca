#pragma once
// ScriptedInputSource: input injected by code (tests, the demo player).
// Events queue up and are taken by the next frame's snapshot; a begin and
// an end of the same finger queued together still show up on two frames.
#include <map>
#include <string_view>
#include <vector>

#include "engine/input/InputSource.h"

namespace eng {

class ScriptedInputSource : public InputSource {
 public:
  // --- touches, per finger id
  void BeginTouch(int finger, Vec2 position, float pressure = 1);
  void MoveTouch(int finger, Vec2 position);
  void EndTouch(int finger);
  void EndTouch(int finger, Vec2 position);
  void CancelTouch(int finger);

  // --- mouse and keys
  void MoveMouse(Vec2 position);
  void PressMouse(int button = 0);
  void ReleaseMouse(int button = 0);
  void Scroll(Vec2 amount);
  /// Key by name ("r", "left shift"); an unknown name is logged and dropped.
  void PressKey(std::string_view key);
  void ReleaseKey(std::string_view key);
  void ReleaseAll();

  void Poll(std::vector<InputEvent>& out) override;
  bool touchSupported() const override { return touchSupported_; }
  bool mousePresent() const override { return mousePresent_; }
  void SetTouchSupported(bool v) { touchSupported_ = v; }
  void SetMousePresent(bool v) { mousePresent_ = v; }
  size_t pending() const { return queue_.size(); }

 private:
  void Push(InputEvent::Type type, int id, Vec2 pos, float pressure = 1);
  std::vector<InputEvent> queue_;
  std::map<int, Vec2> lastFinger_;  // last position per finger, for EndTouch(finger)
  bool touchSupported_ = true;
  bool mousePresent_ = true;
};

}  // namespace eng
