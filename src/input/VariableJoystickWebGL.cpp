/*
 * Places, shows and hides the stick's base ring according to its mode, and leaves the touch itself
 * to JoystickWebGL. Start records the ring's place and applies the mode, TouchDown puts the ring
 * under the finger, HandleInput may pull it along, and TouchUp hides it again. The shooting
 * variant wraps press and release with a flag.
 */
#include "input/VariableJoystickWebGL.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/joystick/StickReflect.h"
#include "engine/ui/RectTransform.h"

namespace hc {

// The sign is dropped, so -1.5 is stored as 1.5.
void VariableJoystickWebGL::SetMoveThreshold(float v) { moveThreshold = std::fabs(v); }

void VariableJoystickWebGL::Start() {
  JoystickWebGL::Start();
  SetMoveThreshold(moveThreshold);
  // Has to come before SetMode, which in Fixed mode writes fixedPosition back to the ring and
  // would otherwise move it.
  if (auto* bg = background.get()) fixedPosition = bg->anchoredPosition();
  SetMode(joystickType);
}

void VariableJoystickWebGL::SetMode(eng::JoystickType type) {
  joystickType = type;
  eng::RectTransform* bg = background.get();
  if (!bg) return;
  if (type == eng::JoystickType::Fixed) {
    bg->SetAnchoredPosition(fixedPosition);
    bg->gameObject()->SetActive(true);
  } else {
    bg->gameObject()->SetActive(false);
  }
}

void VariableJoystickWebGL::TouchDown(eng::Vec2 position) {
  eng::RectTransform* bg = background.get();
  if (joystickType != eng::JoystickType::Fixed && bg && baseRect) {
    // Done before JoystickWebGL::TouchDown, so the base class handles the press with the ring
    // already in its new place.
    bg->SetAnchoredPosition(eng::stick::ScreenPointToAnchoredPosition(position, *baseRect, *bg, cam.get()));
    bg->gameObject()->SetActive(true);
  }
  JoystickWebGL::TouchDown(position);
}

void VariableJoystickWebGL::TouchUp() {
  if (joystickType != eng::JoystickType::Fixed)
    if (auto* bg = background.get()) bg->gameObject()->SetActive(false);
  JoystickWebGL::TouchUp();
}

void VariableJoystickWebGL::HandleInput(float magnitude, eng::Vec2 normalised, eng::Vec2 radius, const eng::Camera* c) {
  if (joystickType == eng::JoystickType::Dynamic)
    if (auto* bg = background.get())
      bg->SetAnchoredPosition(bg->anchoredPosition() + eng::stick::DynamicFollow(magnitude, normalised, radius, moveThreshold));
  JoystickWebGL::HandleInput(magnitude, normalised, radius, c);
}

void VariableJoystickWebGL::Reflect(eng::TypeBuilder<VariableJoystickWebGL>& t) {
  t.Inherit<JoystickWebGL>();
  eng::stick::ReflectVariableFields(t);
}

void VariableJoystickShootWebGL::TouchDown(eng::Vec2 position) {
  isShoot = true;
  VariableJoystickWebGL::TouchDown(position);
}

void VariableJoystickShootWebGL::TouchUp() {
  isShoot = false;
  VariableJoystickWebGL::TouchUp();
}

void VariableJoystickShootWebGL::Reflect(eng::TypeBuilder<VariableJoystickShootWebGL>& t) {
  t.Inherit<VariableJoystickWebGL>();
}

}  // namespace hc
