// Registers the touch input components.
#include "engine/data/Reflect.h"
#include "input/GameButton.h"
#include "input/TouchButton.h"
#include "input/TouchButtonManager.h"
#include "input/ZkWebGLTouchInputOverride.h"

namespace hc {

void RegisterTouchInputComponents() {
  eng::RegisterComponent<TouchButton>("TouchButton");
  eng::RegisterComponent<TouchButtonManager>("TouchButtonManager");
  eng::RegisterComponent<GameButton>("GameButton");
  eng::RegisterComponent<ZkWebGLTouchInputOverride>("ZkWebGLTouchInputOverride");
}

}  // namespace hc
