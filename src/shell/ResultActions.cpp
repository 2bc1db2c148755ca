#include "shell/ResultActions.h"

#include "bridge/AdShow.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "profile/BrawnManager.h"
#include "shell/BrawnPanel.h"
#include "shell/UIManager.h"

namespace hc {

bool PlayLevelForBrawn(bool nextLevel) {
  eng::Time::SetTimeScale(1);
  BrawnManager& profile = BrawnManager::instance();
  if (!profile.SpendBrawn()) {
    UIManager::instance().ShowPanel<BrawnPanel>();
    return false;
  }
  if (nextLevel) profile.tempLevelId = BrawnManager::NextLevelId(profile.tempLevelId);
  eng::Engine::Current()->LoadScene("LoadScene");
  AdShow::AdInGame();
  return true;
}

void GoHomeFromLevel() {
  eng::Time::SetTimeScale(1);
  eng::Engine::Current()->LoadScene("LoadHomeScene");
  AdShow::AdHome();
}

}  // namespace hc
