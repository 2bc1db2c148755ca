#include "shell/GameScene.h"

#include <string>

#include "engine/data/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "shell/GamePanel.h"
#include "shell/ResultActions.h"
#include "shell/UIManager.h"
#include "treatment/LevelManager.h"

namespace hc {

void GameScene::Awake() {
  // Each play scene counts its own steps: nothing carries over from another level.
  if (auto* game = UIManager::instance().ShowPanel<GamePanel>()) game->BeginLevel();
  // The level controller was created first; a level it could not set up
  // leaves nothing to play, so the player is not left in front of it.
  LevelManager* level = levelManager.get();
  if (level && !level->setUp) {
    PlaySceneFailed("level " + std::to_string(level->levelNumber) + " could not be set up", "LoadHomeScene");
    return;
  }
  PlaySceneStarted();
}

void GameScene::Reflect(eng::TypeBuilder<GameScene>& t) {
  t.Field("gameEventSystem", &GameScene::gameEventSystem).Field("levelManager", &GameScene::levelManager);
}

}  // namespace hc
