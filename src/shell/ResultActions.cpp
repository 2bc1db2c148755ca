/*
 * Charges one brawn for starting a level and settles that payment later. StartLevelForBrawn sets a
 * process-wide flag once it has spent; PlaySceneStarted clears it and keeps the payment, while
 * PlaySceneFailed clears it and gives the brawn back. Until one of the two runs, the payment
 * counts as owed.
 */
#include "shell/ResultActions.h"

#include "bridge/AdShow.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "profile/BrawnManager.h"
#include "shell/BrawnPanel.h"
#include "shell/UIManager.h"

namespace hc {
namespace {

// A brawn was spent for a play scene that has not come up yet.
bool& Owed() {
  static bool owed = false;
  return owed;
}

}  // namespace

bool StartLevelForBrawn(int32_t levelId) {
  BrawnManager& profile = BrawnManager::instance();
  if (profile.Brawns() <= 0) {
    UIManager::instance().ShowPanel<BrawnPanel>();
    return false;
  }
  // The level id is in place before the scene is asked for. A refusal puts the old id back, so a
  // later replay still means the previous level.
  const int32_t previous = profile.tempLevelId;
  profile.tempLevelId = levelId;
  if (!eng::Engine::Current()->LoadScene("LoadScene")) {
    // Nothing starts, so nothing is paid.
    profile.tempLevelId = previous;
    AdShow::AdAlert("关卡加载失败!", "The level could not be loaded!");
    return false;
  }
  profile.SpendBrawn();
  Owed() = true;
  eng::Time::SetTimeScale(1);
  return true;
}

bool PlayLevelForBrawn(bool nextLevel) {
  eng::Time::SetTimeScale(1);
  const int32_t current = BrawnManager::instance().tempLevelId;
  if (!StartLevelForBrawn(nextLevel ? BrawnManager::NextLevelId(current) : current)) return false;
  AdShow::AdInGame();
  return true;
}

void GoHomeFromLevel() {
  eng::Time::SetTimeScale(1);
  eng::Engine::Current()->LoadScene("LoadHomeScene");
  AdShow::AdHome();
}

void PlaySceneStarted() { Owed() = false; }

bool PlaySceneOwed() { return Owed(); }

void PlaySceneFailed(const std::string& why, const char* sceneToLoad) {
  eng::Log::Error("play scene: ", why, "; back to the menu");
  // The flag is cleared along with the refund, so a second failure report for the same payment
  // adds nothing.
  if (Owed()) {
    Owed() = false;
    BrawnManager::instance().AddBrawns(1);
    eng::Log::Info("play scene: the brawn paid for it is given back");
  }
  AdShow::AdAlert("关卡加载失败，体力已退还!", "The level could not be loaded; your brawn is back!");
  eng::Time::SetTimeScale(1);
  eng::Engine::Current()->LoadScene(sceneToLoad);
}

}  // namespace hc
