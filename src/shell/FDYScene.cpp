#include "shell/FDYScene.h"

#include "engine/data/Reflect.h"
#include "shell/FramePanels.h"
#include "shell/UIManager.h"

namespace hc {

void FDYScene::Start() { UIManager::instance().ShowPanel<FDYPanel>(); }

void FDYScene::Reflect(eng::TypeBuilder<FDYScene>&) {}

}  // namespace hc
