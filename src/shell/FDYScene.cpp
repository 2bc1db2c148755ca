#include "shell/FDYScene.h"

#include "engine/data/Reflect.h"
#include "shell/UIManager.h"

namespace hc {

// By class name: the lucky bags belong to the rewards, which build on the shell.
void FDYScene::Start() { UIManager::instance().Show("FDYPanel"); }

void FDYScene::Reflect(eng::TypeBuilder<FDYScene>&) {}

}  // namespace hc
