/*
 * Takes the player from one scene to the next behind a loading screen. RunLoadingScene clears away
 * the earlier panels, shows LoadPanel and gives it a closure that requests the next scene when the
 * panel is done. For a play scene, LoadNext reports a refused request at once, while an accepted
 * one starts a watch on the LoadScene component that reports a failure if the component outlives
 * the change.
 */
#include "shell/LoadScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/routine/Routine.h"
#include "profile/BrawnManager.h"
#include "shell/GamePanel.h"
#include "shell/LevelPanel.h"
#include "shell/LoadPanel.h"
#include "shell/LostPanel.h"
#include "shell/MainPanel.h"
#include "shell/PausePanel.h"
#include "shell/ResultActions.h"
#include "shell/UIManager.h"
#include "shell/WinPanel.h"

namespace hc {

namespace {

void SwapDidNotHappen(const std::string& scene) { PlaySceneFailed("scene \"" + scene + "\" did not load", "MenuScene"); }

void LoadNext(const eng::Ref<eng::Component>& owner, const std::string& scene, bool playScene) {
  const bool accepted = eng::Engine::Current()->LoadScene(scene);
  if (!playScene) return;
  if (!accepted) {
    PlaySceneFailed("scene \"" + scene + "\" is not in the build", "MenuScene");
    return;
  }
  // The cast gives null when the owner is gone or is a component of another type, and the watch is
  // then skipped.
  if (auto* loading = dynamic_cast<LoadScene*>(owner.get())) loading->WatchForTheSwap(scene);
}

}  // namespace

void RunLoadingScene(eng::Component& owner, const char* next, bool playScene) {
  // The previous screen may have stopped game time, as PausePanel does with scale 0.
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
  // The closure runs after this function may have returned, so it owns the name instead of keeping
  // the caller's pointer.
  std::string scene = next;
  eng::Ref<eng::Component> self(&owner);
  auto go = [self, scene, playScene] {
    if (playScene) eng::Log::Info("关卡:", BrawnManager::instance().tempLevelId);
    LoadNext(self, scene, playScene);
  };
  if (!load) {
    // No loading screen to wait for: move on at once rather than strand the player.
    eng::Log::Error("loading scene: no loading panel; loading \"", scene, "\" directly");
    go();
    return;
  }
  load->GoMain(go);
}

void LoadScene::Start() { RunLoadingScene(*this, "GameScene", true); }

void LoadScene::WatchForTheSwap(const std::string& scene) { StartRoutine(WatchRoutine(scene)); }

eng::Routine LoadScene::WatchRoutine(std::string scene) {
  // A scene change ends this routine with its component; still running means none came.
  co_await eng::NextFrame();
  // The second wait gives the accepted change one more frame before it counts as failed.
  co_await eng::NextFrame();
  SwapDidNotHappen(scene);
}

void LoadScene::Reflect(eng::TypeBuilder<LoadScene>&) {}

}  // namespace hc
