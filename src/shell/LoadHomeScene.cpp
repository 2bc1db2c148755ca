/*
 * Starts the shared loading run with the menu scene as its target.
 */
#include "shell/LoadHomeScene.h"

#include "engine/data/Reflect.h"
#include "shell/LoadScene.h"

namespace hc {

void LoadHomeScene::Start() { RunLoadingScene(*this, "MenuScene", false); }

void LoadHomeScene::Reflect(eng::TypeBuilder<LoadHomeScene>&) {}

}  // namespace hc
