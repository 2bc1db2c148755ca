/*
 * Freezes the game while the pause menu is open by tying the time scale to the panel: 0 when
 * shown, 1 when hidden. Resume therefore only has to hide the panel, while Restart and GoHome pass
 * to the shared level actions.
 */
#include "shell/PausePanel.h"

#include "bridge/AdShow.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "profile/BrawnManager.h"
#include "shell/ResultActions.h"
#include "shell/UIManager.h"

namespace hc {

void PausePanel::Init() {
  BindAction(restartBtn, "restartBtn", [this] { Restart(); });
  BindAction(homeBtn, "homeBtn", [this] { GoHome(); });
  BindAction(resumeBtn, "resumeBtn", [this] { Resume(); });
}

void PausePanel::ShowPanel() {
  BasePanel::ShowPanel();
  eng::Time::SetTimeScale(0);
  AdShow::AdPause();
}

void PausePanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  // Game time runs again as soon as the base call returns, without waiting for `cellBack`.
  eng::Time::SetTimeScale(1);
  AdShow::AdInGame();
}

void PausePanel::Restart() {
  // The game stays paused under the stamina offer; it runs again only once a restart starts.
  if (StartLevelForBrawn(BrawnManager::instance().tempLevelId)) AdShow::AdInGame();
}

// Leaves the time scale alone here; MenuScene and the loading run each set it to 1 when they
// start.
void PausePanel::GoHome() { GoHomeFromLevel(); }

void PausePanel::Resume() { UIManager::instance().HidePanel<PausePanel>(); }

void PausePanel::Reflect(eng::TypeBuilder<PausePanel>& t) {
  t.Inherit<BasePanel>()
      .Field("restartBtn", &PausePanel::restartBtn)
      .Field("homeBtn", &PausePanel::homeBtn)
      .Field("resumeBtn", &PausePanel::resumeBtn)
      .Method("Restart", &PausePanel::Restart)
      .Method("GoHome", &PausePanel::GoHome)
      .Method("Resume", &PausePanel::Resume);
}

}  // namespace hc
