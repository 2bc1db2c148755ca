/*
 * Trades a rewarded video for coins. The free button requests the video, and its answer leads
 * either to Grant or to a failure alert. Grant adds the coins first and then refreshes the
 * displays, because they read the balance from the profile.
 */
#include "shell/GetCoinsPanel.h"

#include "bridge/AdShow.h"
#include "engine/data/Reflect.h"
#include "profile/BrawnManager.h"
#include "shell/CoinDisplay.h"
#include "shell/MainPanel.h"
#include "shell/UIManager.h"

namespace hc {

void GetCoinsPanel::Init() {
  Bind(noBtn, "noBtn", [] {
    UIManager::instance().HidePanel<GetCoinsPanel>();
    ClickSound();
  });
  BindAction(freeBtn, "freeBtn", [this] { GetCoins(); });
}

void GetCoinsPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void GetCoinsPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void GetCoinsPanel::GetCoins() {
  RequestVideo("Coins", [](bool ok) {
    // The callback captures nothing and Grant is static, so the reward does not depend on this
    // panel still existing.
    if (ok) Grant();
    else AdShow::AdAlert("领取金币失败!", "Failed to collect coins!");
  });
}

void GetCoinsPanel::Grant() {
  BrawnManager::instance().AddCoins(kCoins);
  UIManager& ui = UIManager::instance();
  if (auto* main = ui.GetPanel<MainPanel>()) main->ChangeCoins();
  // The item shop is made (hidden) when absent, so it opens with the balance; the other shops refresh when open.
  if (auto* shop = dynamic_cast<CoinDisplay*>(ui.Get("ShopPanel"))) shop->ChangeCoins();
  // Covers the registered displays that the direct calls above do not name; refreshing one twice
  // only sets the same text again.
  RefreshCoinDisplays();
  ui.HidePanel<GetCoinsPanel>();
  // The amount is written out in both texts, so it has to change together with kCoins.
  AdShow::AdAlert("恭喜成功领取2000金币!", "Congratulations on successfully get 2000 coins!");
}

void GetCoinsPanel::Reflect(eng::TypeBuilder<GetCoinsPanel>& t) {
  t.Inherit<BasePanel>().Field("noBtn", &GetCoinsPanel::noBtn).Field("freeBtn", &GetCoinsPanel::freeBtn).Method("GetCoins", &GetCoinsPanel::GetCoins);
}

}  // namespace hc
