#pragma once
// Joystick: the on-screen stick of the joystick package, driven by the event
// system's pointer notifications. A press measures at once (the stick
// answers on its first frame), every drag (from the first pixel: a stick
// has no drag threshold) measures again, and the release
// (delivered to the pressed stick wherever the finger is) lets go. The value
// is the finger's offset from the base ring over its radius, with a dead
// zone, cut to length 1, optionally on one axis and snapped to -1/0/1.
// VariableJoystick adds a base that stays put (Fixed), appears under the
// finger (Floating) or also follows a finger that goes past the rim (Dynamic).
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/joystick/StickMath.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

template <class T> class TypeBuilder;
class Canvas;
class RectTransform;

class Joystick : public Component,
                 public PointerDownHandler,
                 public InitializePotentialDragHandler,
                 public DragHandler,
                 public PointerUpHandler {
 public:
  float handleRange = 1;  // how far the knob travels, in ring radii
  float deadZone = 0;
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false, snapY = false;
  Ref<RectTransform> background;  // the base ring
  Ref<RectTransform> handle;      // the knob

  float Horizontal() const;
  float Vertical() const;
  Vec2 Direction() const { return {Horizontal(), Vertical()}; }
  /// The unsnapped value, each axis in -1..1.
  Vec2 input() const { return input_; }
  float HandleRange() const { return handleRange; }
  void SetHandleRange(float v) { handleRange = std::fabs(v); }
  float DeadZone() const { return deadZone; }
  void SetDeadZone(float v) { deadZone = std::fabs(v); }

  void Start() override;
  void OnPointerDown(PointerEventData& e) override;
  /// A stick follows the finger from its first pixel: no drag threshold.
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  static void Reflect(TypeBuilder<Joystick>& t);

 protected:
  /// The input rule, given the raw value's length and direction and the ring radius.
  virtual void HandleInput(float magnitude, Vec2 normalised, Vec2 radius, const Camera* cam);
  RectTransform* baseRect() const { return baseRect_.get(); }
  const Camera* cam() const { return cam_.get(); }
  Vec2 input_{};

 private:
  Ref<RectTransform> baseRect_;
  Ref<Canvas> canvas_;
  Ref<Camera> cam_;
};

class VariableJoystick : public Joystick {
 public:
  float moveThreshold = 1;  // in ring radii, Dynamic only
  JoystickType joystickType = JoystickType::Fixed;

  float MoveThreshold() const { return moveThreshold; }
  void SetMoveThreshold(float v) { moveThreshold = std::fabs(v); }
  void SetMode(JoystickType type);
  /// Where a Fixed base sits (its anchored position at start).
  Vec2 fixedPosition() const { return fixedPosition_; }

  void Start() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  static void Reflect(TypeBuilder<VariableJoystick>& t);

 protected:
  void HandleInput(float magnitude, Vec2 normalised, Vec2 radius, const Camera* cam) override;

 private:
  Vec2 fixedPosition_{};
};

/// Registers Joystick and VariableJoystick.
void RegisterJoystickComponents();

}  // namespace eng
