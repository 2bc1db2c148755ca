#include "shell/FDScene.h"

#include "engine/data/Reflect.h"
#include "shell/FramePanels.h"
#include "shell/UIManager.h"

namespace hc {

void FDScene::Start() { UIManager::instance().ShowPanel<FDPanel>(); }

void FDScene::Reflect(eng::TypeBuilder<FDScene>&) {}

}  // namespace hc
