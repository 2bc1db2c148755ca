#include "shell/FDScene.h"

#include "engine/data/Reflect.h"
#include "shell/UIManager.h"

namespace hc {

// By class name: the lucky bags belong to the rewards, which build on the shell.
void FDScene::Start() { UIManager::instance().Show("FDPanel"); }

void FDScene::Reflect(eng::TypeBuilder<FDScene>&) {}

}  // namespace hc
