#include "shell/LoadScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "profile/BrawnManager.h"
#include "shell/GamePanel.h"
#include "shell/LevelPanel.h"
#include "shell/LoadPanel.h"
#include "shell/LostPanel.h"
#include "shell/MainPanel.h"
#include "shell/PausePanel.h"
#include "shell/UIManager.h"
#include "shell/WinPanel.h"

namespace hc {

void RunLoadingScene(const char* next, bool logLevel) {
  eng::Time::SetTimeScale(1);
  UIManager& ui = UIManager::instance();
  ui.HidePanel<WinPanel>();
  ui.HidePanel<LostPanel>();
  ui.HidePanel<PausePanel>();
  ui.HidePanel<LevelPanel>();
  ui.HidePanel<MainPanel>();
  ui.HidePanel<GamePanel>();
  ui.ShowPanel<LoadPanel>();
  LoadPanel* load = ui.GetPanel<LoadPanel>();
  std::string scene = next;
  auto go = [scene, logLevel] {
    if (logLevel) eng::Log::Info("关卡:", BrawnManager::instance().tempLevelId);
    eng::Engine::Current()->LoadScene(scene);
  };
  if (!load) {
    // No loading screen to wait for: move on at once rather than strand the player.
    eng::Log::Error("loading scene: no loading panel; loading \"", scene, "\" directly");
    go();
    return;
  }
  load->GoMain(go);
}

void LoadScene::Start() { RunLoadingScene("GameScene", true); }

void LoadScene::Reflect(eng::TypeBuilder<LoadScene>&) {}

}  // namespace hc
