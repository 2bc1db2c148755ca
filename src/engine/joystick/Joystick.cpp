/*
 * Turns pointer presses and drags into a stick value that is read per axis. A press is handled as
 * a drag: the finger is measured against the background, HandleInput applies the dead zone, and
 * the handle is placed from the result. The variable stick also shows, hides or moves the
 * background, then passes the event on to the plain stick. Start has to run first, since it finds
 * the canvas without which drags are ignored.
 */
#include "engine/joystick/Joystick.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/joystick/StickReflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// ---------------------------------------------------------------- Joystick

float Joystick::Horizontal() const { return snapX ? stick::Snap(input_.x, true, input_, axisOptions) : input_.x; }
// Snapping is applied on read; input_ keeps the unsnapped value, which also places the handle.
float Joystick::Vertical() const { return snapY ? stick::Snap(input_.y, false, input_, axisOptions) : input_.y; }

void Joystick::Start() {
  SetHandleRange(handleRange);
  SetDeadZone(deadZone);
  baseRect_ = GetComponent<RectTransform>();
  canvas_ = GetComponentInParent<Canvas>();
  if (!canvas_) Log::Error("The Joystick is not placed inside a canvas");
  stick::PrepareParts(background.get(), handle.get());
}

void Joystick::OnPointerDown(PointerEventData& e) { OnDrag(e); }

void Joystick::OnDrag(PointerEventData& e) {
  Canvas* canvas = canvas_.get();
  RectTransform* bg = background.get();
  if (!canvas || !bg) return;
  cam_ = stick::CameraFor(canvas);
  stick::Measure m = stick::MeasureFinger(e.position, *bg, *canvas, cam_.get(), axisOptions);
  // HandleInput reads input_ as well as its arguments, so the measured value must be stored first.
  // The handle is placed afterwards and so shows the value left by the dead zone.
  input_ = m.input;
  HandleInput(input_.Length(), input_.Normalized(), m.radius, cam_.get());
  stick::PlaceHandle(handle.get(), input_, m.radius, handleRange);
}

void Joystick::HandleInput(float magnitude, Vec2 normalised, Vec2, const Camera*) {
  input_ = stick::ApplyDeadZone(input_, magnitude, normalised, deadZone);
}

void Joystick::OnPointerUp(PointerEventData&) {
  input_ = {};
  if (auto* h = handle.get()) h->SetAnchoredPosition({0, 0});
}

void Joystick::Reflect(TypeBuilder<Joystick>& t) { stick::ReflectFields(t); }

// ---------------------------------------------------------------- VariableJoystick

void VariableJoystick::Start() {
  Joystick::Start();
  SetMoveThreshold(moveThreshold);
  // Saved before SetMode runs, because Fixed mode moves the background to this position, also when
  // a later call switches back to Fixed.
  if (auto* bg = background.get()) fixedPosition_ = bg->anchoredPosition();
  SetMode(joystickType);
}

void VariableJoystick::SetMode(JoystickType type) {
  joystickType = type;
  RectTransform* bg = background.get();
  if (!bg) return;
  if (type == JoystickType::Fixed) {
    bg->SetAnchoredPosition(fixedPosition_);
    bg->gameObject()->SetActive(true);
  } else {
    bg->gameObject()->SetActive(false);
  }
}

void VariableJoystick::OnPointerDown(PointerEventData& e) {
  RectTransform* bg = background.get();
  if (joystickType != JoystickType::Fixed && bg && baseRect()) {
    // The background must be in place before the base call below, which measures the finger
    // against it.
    bg->SetAnchoredPosition(stick::ScreenPointToAnchoredPosition(e.position, *baseRect(), *bg, cam()));
    bg->gameObject()->SetActive(true);
  }
  Joystick::OnPointerDown(e);
}

void VariableJoystick::OnPointerUp(PointerEventData& e) {
  if (joystickType != JoystickType::Fixed)
    if (auto* bg = background.get()) bg->gameObject()->SetActive(false);
  Joystick::OnPointerUp(e);
}

void VariableJoystick::HandleInput(float magnitude, Vec2 normalised, Vec2 radius, const Camera* cam) {
  // The input was measured before this move, so the shifted background counts from the next drag
  // event on.
  if (joystickType == JoystickType::Dynamic)
    if (auto* bg = background.get())
      bg->SetAnchoredPosition(bg->anchoredPosition() + stick::DynamicFollow(magnitude, normalised, radius, moveThreshold));
  Joystick::HandleInput(magnitude, normalised, radius, cam);
}

void VariableJoystick::Reflect(TypeBuilder<VariableJoystick>& t) {
  t.Inherit<Joystick>();
  stick::ReflectVariableFields(t);
}

void RegisterJoystickComponents() {
  RegisterComponent<Joystick>("Joystick");
  RegisterComponent<VariableJoystick>("VariableJoystick");
}

}  // namespace eng
