#pragma once
// ITriggerHandler: components that want trigger notifications inherit it next
// to Component. The physics step calls these on enabled components of a
// collider's object (and of its body's object when the body sits higher up).
namespace eng {

class Collider2D;

class ITriggerHandler {
 public:
  virtual ~ITriggerHandler() = default;
  /// First fixed step of an overlap (or the first step after a collider became live while overlapping).
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  /// Every later fixed step while the overlap lasts, moving or not.
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  /// The overlap ended, or one side was disabled, deactivated or destroyed.
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace eng
