#pragma once
// InputSource: where raw input comes from (SDL, a script, a web page). A
// source only reports events; the InputSystem turns them into touch phases,
// button edges, mouse emulation and axes, so every source behaves the same.
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

/// One raw input event. Positions are screen pixels, origin bottom-left.
struct InputEvent {
  enum class Type {
    FingerDown, FingerMove, FingerUp, FingerCancel,  // id = finger id
    MouseMove, MouseDown, MouseUp, MouseWheel,        // id = button (0 left, 1 right, 2 middle)
    KeyDown, KeyUp,                                   // key = canonical key name
    ReleaseAll                                        // focus lost: cancel touches, release keys and buttons
  };
  Type type = Type::MouseMove;
  int id = 0;
  Vec2 position;  // fingers and mouse move; wheel: the scroll amount
  float pressure = 1;
  std::string key;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Appends the events that arrived since the last call.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
  virtual bool touchSupported() const = 0;
  virtual bool mousePresent() const = 0;
};

}  // namespace eng
