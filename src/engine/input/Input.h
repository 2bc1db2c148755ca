#pragma once
// Input: this frame's touches, mouse, keys and axes, read by game code.
// The InputSystem fills the snapshot once per frame (before the fixed steps),
// so every phase of the frame, fixed-step callbacks included, sees the same
// values. Positions are screen pixels, origin bottom-left, y up.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class TouchType { Direct, Indirect, Stylus };
const char* ToString(TouchPhase phase);

/// One finger on the screen. An ended or canceled touch is still listed on the frame it ends.
struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 rawPosition;    // where the finger went down
  Vec2 deltaPosition;  // movement since the previous frame
  float deltaTime = 0; // seconds since the touch last changed
  int tapCount = 0;
  TouchPhase phase = TouchPhase::Began;
  float pressure = 1;
  float maximumPossiblePressure = 1;
  TouchType type = TouchType::Direct;
  float radius = 1;
  float radiusVariance = 0;
  float altitudeAngle = 0;
  float azimuthAngle = 0;
};

namespace Input {

// --- touches (a mouse never creates touches)
int touchCount();
/// The touch at `index` in order of first contact; an empty record (with a log line) when out of range.
Touch GetTouch(int index);
const std::vector<Touch>& touches();
bool touchSupported();

// --- mouse (the first touch of a gesture drives position, button 0 and the mouse axes)
bool mousePresent();
Vec2 mousePosition();
/// Wheel movement this frame (y up).
Vec2 mouseScrollDelta();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
/// True while the mouse values come from a touch rather than a real mouse.
bool mouseFromTouch();

// --- axes: "Mouse X"/"Mouse Y" (this frame's pointer delta, pixels x 0.1, right/up positive),
// "Mouse ScrollWheel", "Horizontal"/"Vertical" (arrows or WASD; GetAxis is smoothed, GetAxisRaw is -1/0/1)
float GetAxis(std::string_view axis);
float GetAxisRaw(std::string_view axis);

// --- keys by name: "a", "r", "1", "space", "return", "escape", "left shift", "up", ...
bool GetKey(std::string_view key);
bool GetKeyDown(std::string_view key);
bool GetKeyUp(std::string_view key);
bool anyKey();
bool anyKeyDown();

// --- virtual buttons: "Fire1" (mouse 0 / left ctrl), "Jump" (space), "Submit" (return, space), "Cancel" (escape)
bool GetButton(std::string_view button);
bool GetButtonDown(std::string_view button);
bool GetButtonUp(std::string_view button);

/// Canonical key name ("Left Shift" -> "left shift", "esc" -> "escape"); "" when no such key.
std::string NormalizeKeyName(std::string_view name);

}  // namespace Input
}  // namespace eng
