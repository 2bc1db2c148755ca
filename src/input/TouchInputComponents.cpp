// Registers the touch input components: buttons and sticks.
#include "engine/data/Reflect.h"
#include "input/GameButton.h"
#include "input/JoystickWebGL.h"
#include "input/TouchButton.h"
#include "input/TouchButtonManager.h"
#include "input/VariableJoystickShoot.h"
#include "input/VariableJoystickWebGL.h"
#include "input/ZkWebGLTouchInputOverride.h"

namespace hc {

// The string is the name each type is registered under, and here it equals the class name. The two
// shooting sticks are separate types: VariableJoystickShootWebGL builds on JoystickWebGL,
// VariableJoystickShoot on the engine's own variable stick, so neither entry covers the other.
void RegisterTouchInputComponents() {
  eng::RegisterComponent<TouchButton>("TouchButton");
  eng::RegisterComponent<TouchButtonManager>("TouchButtonManager");
  eng::RegisterComponent<GameButton>("GameButton");
  eng::RegisterComponent<ZkWebGLTouchInputOverride>("ZkWebGLTouchInputOverride");
  eng::RegisterComponent<JoystickWebGL>("JoystickWebGL");
  eng::RegisterComponent<VariableJoystickWebGL>("VariableJoystickWebGL");
  eng::RegisterComponent<VariableJoystickShootWebGL>("VariableJoystickShootWebGL");
  eng::RegisterComponent<VariableJoystickShoot>("VariableJoystickShoot");
}

}  // namespace hc
