/*
 * Asks the player to confirm a logout: no hides the panel, while yes goes through LogoutGame to
 * the host. Opening and closing each run the base behaviour first and then report AdCom or AdHome
 * to AdShow.
 */
#include "shell/LogoutPanel.h"

#include "bridge/AdShow.h"
#include "engine/data/Reflect.h"
#include "shell/UIManager.h"

namespace hc {

void LogoutPanel::Init() {
  Bind(noBtn, "noBtn", [] {
    UIManager::instance().HidePanel<LogoutPanel>();
    ClickSound();
  });
  BindAction(yesBtn, "yesBtn", [this] { LogoutGame(); });
}

void LogoutPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void LogoutPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void LogoutPanel::LogoutGame() { AdShow::AdLogout(); }

void LogoutPanel::Reflect(eng::TypeBuilder<LogoutPanel>& t) {
  t.Inherit<BasePanel>().Field("noBtn", &LogoutPanel::noBtn).Field("yesBtn", &LogoutPanel::yesBtn).Method("LogoutGame", &LogoutPanel::LogoutGame);
}

}  // namespace hc
