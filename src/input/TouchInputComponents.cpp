// Registers the touch input components.
#include "engine/data/Reflect.h"
#include "input/GameButton.h"
#include "input/TouchButton.h"
#include "input/TouchButtonManager.h"

namespace hc {

void RegisterTouchInputComponents() {
  eng::RegisterComponent<TouchButton>("TouchButton");
  eng::RegisterComponent<TouchButtonManager>("TouchButtonManager");
  eng::RegisterComponent<GameButton>("GameButton");
}

}  // namespace hc
