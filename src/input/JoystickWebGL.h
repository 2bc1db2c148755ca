#pragma once
// JoystickWebGL: a touch button that works as an analogue stick. Its own
// down, drag and up events (raised by its TouchButtonManager, so several
// sticks take their own fingers) call TouchDown, TouchDrag and TouchUp: the
// finger's offset from the base ring over the ring's radius becomes `input`
// (dead zone, cut to length 1, axis option) and the knob follows it.
// Horizontal and Vertical report it, snapped to -1/0/1 when asked.
// A finger that slides off the button's hit area lets the stick go (the
// manager raises the up event), so the hit area is drawn bigger than the ring.
// A real mouse (which makes no touches) holds the stick as one finger would,
// from its press on the stick to its release, so the stick works on a
// desktop too; a press while fingers hold the stick is not taken.
#include "engine/joystick/StickMath.h"
#include "input/TouchButton.h"

namespace eng {
class Camera;
class Canvas;
}  // namespace eng

namespace hc {

class JoystickWebGL : public TouchButton {
 public:
  float handleRange = 1;
  float deadZone = 0;
  eng::AxisOptions axisOptions = eng::AxisOptions::Both;
  bool snapX = false, snapY = false;
  eng::Ref<eng::RectTransform> background;
  eng::Ref<eng::RectTransform> handle;
  eng::Ref<eng::RectTransform> baseRect;  // own rect (at start): where variable sticks place their base
  eng::Ref<eng::Canvas> canvas;           // nearest canvas above (at start)
  eng::Ref<eng::Camera> cam;              // refreshed on every drag
  eng::Vec2 input{};

  float Horizontal() const;
  float Vertical() const;
  eng::Vec2 Direction() const { return {Horizontal(), Vertical()}; }
  float HandleRange() const { return handleRange; }
  void SetHandleRange(float v);
  float DeadZone() const { return deadZone; }
  void SetDeadZone(float v);
  eng::AxisOptions AxisOptions() const { return axisOptions; }
  void SetAxisOptions(eng::AxisOptions v) { axisOptions = v; }
  bool SnapX() const { return snapX; }
  void SetSnapX(bool v) { snapX = v; }
  bool SnapY() const { return snapY; }
  void SetSnapY(bool v) { snapY = v; }

  void Awake() override;
  /// The stick's start (it does not run the button's own start).
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  virtual void TouchDown(eng::Vec2 position);
  void TouchDrag(eng::Vec2 position);
  virtual void TouchUp();
  static void Reflect(eng::TypeBuilder<JoystickWebGL>& t);

 protected:
  virtual void HandleInput(float magnitude, eng::Vec2 normalised, eng::Vec2 radius, const eng::Camera* cam);

 private:
  void ReleaseMouse();
  bool mouseHeld_ = false;  // the real mouse holds the stick
  eng::Vec2 mouseAt_{};
};

}  // namespace hc
