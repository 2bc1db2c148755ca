#include "shell/GameScene.h"

#include "engine/data/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "shell/GamePanel.h"
#include "shell/UIManager.h"
#include "treatment/LevelManager.h"

namespace hc {

void GameScene::Awake() { UIManager::instance().ShowPanel<GamePanel>(); }

void GameScene::Reflect(eng::TypeBuilder<GameScene>& t) {
  t.Field("gameEventSystem", &GameScene::gameEventSystem).Field("levelManager", &GameScene::levelManager);
}

}  // namespace hc
