/*
 * Turns a held screen position into a stick vector and moves the knob to match. Fingers arrive
 * through the button's own touch events, connected in Awake, and the mouse through OnPointerDown
 * and Update. Both lead to TouchDrag, which rewrites input, and end in TouchUp, which zeroes it.
 * mouseHeld_ marks a mouse hold and is cleared in ReleaseMouse alone, so each such hold ends with
 * one TouchUp.
 */
#include "input/JoystickWebGL.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/joystick/StickReflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace hc {

// Snapping is applied on reading; input itself keeps the analogue value.
float JoystickWebGL::Horizontal() const { return snapX ? eng::stick::Snap(input.x, true, input, axisOptions) : input.x; }
float JoystickWebGL::Vertical() const { return snapY ? eng::stick::Snap(input.y, false, input, axisOptions) : input.y; }
void JoystickWebGL::SetHandleRange(float v) { handleRange = std::fabs(v); }
void JoystickWebGL::SetDeadZone(float v) { deadZone = std::fabs(v); }

void JoystickWebGL::Awake() {
  TouchButton::Awake();
  // The stick listens to its own button events: they carry the screen position.
  onTouchDown.Connect(this, [this](eng::Vec2 p) { TouchDown(p); });
  onTouchDrag.Connect(this, [this](eng::Vec2 p) { TouchDrag(p); });
  onTouchUp.Connect(this, [this] { TouchUp(); });
}

void JoystickWebGL::Start() {
  // Scene data fills these fields directly; passing them through their setters drops a minus sign,
  // so -0.5 becomes 0.5.
  SetHandleRange(handleRange);
  SetDeadZone(deadZone);
  baseRect = GetComponent<eng::RectTransform>();
  canvas = GetComponentInParent<eng::Canvas>();
  if (!canvas) eng::Log::Error("The Joystick is not placed inside a canvas");
  eng::stick::PrepareParts(background.get(), handle.get());
}

void JoystickWebGL::TouchDown(eng::Vec2 position) { TouchDrag(position); }

void JoystickWebGL::TouchDrag(eng::Vec2 position) {
  eng::Canvas* c = canvas.get();
  eng::RectTransform* bg = background.get();
  // Until Start has found the canvas, or with no background, a drag leaves input as it was.
  if (!c || !bg) return;
  cam = eng::stick::CameraFor(c);
  eng::stick::Measure m = eng::stick::MeasureFinger(position, *bg, *c, cam.get(), axisOptions);
  input = m.input;
  // The length and direction passed are those before the dead zone. HandleInput replaces input,
  // and the knob is then placed from the new value.
  HandleInput(input.Length(), input.Normalized(), m.radius, cam.get());
  eng::stick::PlaceHandle(handle.get(), input, m.radius, handleRange);
}

void JoystickWebGL::HandleInput(float magnitude, eng::Vec2 normalised, eng::Vec2, const eng::Camera*) {
  input = eng::stick::ApplyDeadZone(input, magnitude, normalised, deadZone);
}

void JoystickWebGL::TouchUp() {
  input = {};
  if (auto* h = handle.get()) h->SetAnchoredPosition({0, 0});
}

// A real mouse's pointer carries id -1; fingers carry their own ids and reach
// the stick through its manager instead.
void JoystickWebGL::OnPointerDown(eng::PointerEventData& e) {
  TouchButton::OnPointerDown(e);
  // The mouse is also refused while the button is disabled, and when it merely mirrors a touch,
  // which the manager already delivers.
  if (e.pointerId >= 0 || mouseHeld_ || !isEnabled || !activeTouches.empty() || eng::Input::mouseFromTouch()) return;
  mouseHeld_ = true;
  mouseAt_ = e.position;
  TouchDown(e.position);
}

void JoystickWebGL::Update() {
  if (!mouseHeld_) return;
  // The release normally comes as the pointer's up; a button let go elsewhere ends it too.
  if (!eng::Input::GetMouseButton(0)) {
    ReleaseMouse();
    return;
  }
  const eng::Vec2 at = eng::Input::mousePosition();
  if (at == mouseAt_) return;
  mouseAt_ = at;
  TouchDrag(at);
}

void JoystickWebGL::OnPointerUp(eng::PointerEventData& e) {
  TouchButton::OnPointerUp(e);
  if (e.pointerId < 0) ReleaseMouse();
}

void JoystickWebGL::OnDisable() { ReleaseMouse(); }

void JoystickWebGL::ReleaseMouse() {
  // The pointer's up and the poll in Update can both report one release; the second finds nothing
  // held and stops here.
  if (!mouseHeld_) return;
  mouseHeld_ = false;
  TouchUp();
}

void JoystickWebGL::Reflect(eng::TypeBuilder<JoystickWebGL>& t) {
  t.Inherit<TouchButton>();
  eng::stick::ReflectFields(t);
}

}  // namespace hc
