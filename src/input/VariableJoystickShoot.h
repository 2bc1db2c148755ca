#pragma once
// VariableJoystickShoot: the joystick package's variable stick (driven by the
// event system's pointer notifications) with a firing flag: isShoot turns
// true on every press and false on every release, whatever the mode.
#include "engine/joystick/Joystick.h"

namespace hc {

class VariableJoystickShoot : public eng::VariableJoystick {
 public:
  bool isShoot = false;

  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  static void Reflect(eng::TypeBuilder<VariableJoystickShoot>& t);
};

}  // namespace hc
