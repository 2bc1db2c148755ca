/*
 * Sets the firing flag before passing each press or release to the engine's stick, so the base
 * handlers already run with the new value.
 */
#include "input/VariableJoystickShoot.h"

#include "engine/data/Reflect.h"

namespace hc {

void VariableJoystickShoot::OnPointerDown(eng::PointerEventData& e) {
  isShoot = true;
  eng::VariableJoystick::OnPointerDown(e);
}

void VariableJoystickShoot::OnPointerUp(eng::PointerEventData& e) {
  isShoot = false;
  eng::VariableJoystick::OnPointerUp(e);
}

void VariableJoystickShoot::Reflect(eng::TypeBuilder<VariableJoystickShoot>& t) { t.Inherit<eng::VariableJoystick>(); }

}  // namespace hc
