/*
 * Refreshes the coin text on the main menu and on the registered panels that implement
 * CoinDisplay, finding each by name.
 */
#include "shell/CoinDisplay.h"

#include "shell/MainPanel.h"
#include "shell/UIManager.h"

namespace hc {

void RefreshCoinDisplays() {
  UIManager& ui = UIManager::instance();
  if (auto* menu = dynamic_cast<MainPanel*>(ui.Find(MainPanel::kPanelName))) menu->ChangeCoins();
  for (const std::string& name : ui.RegisteredNames())
    if (auto* shop = dynamic_cast<CoinDisplay*>(ui.Find(name))) shop->ChangeCoins();
}

}  // namespace hc
