/*
 * Offers brawns for a video. freeBtn leads through GetBrawn to the video request, and a watched
 * video ends in Grant, which adds the brawns, updates the main panel if there is one and closes
 * the offer.
 */
#include "shell/BrawnPanel.h"

#include "bridge/AdShow.h"
#include "engine/data/Reflect.h"
#include "profile/BrawnManager.h"
#include "shell/MainPanel.h"
#include "shell/UIManager.h"

namespace hc {

void BrawnPanel::Init() {
  Bind(noBtn, "noBtn", [] {
    UIManager::instance().HidePanel<BrawnPanel>();
    ClickSound();
  });
  BindAction(freeBtn, "freeBtn", [this] { GetBrawn(); });
}

void BrawnPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void BrawnPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  // Runs as soon as the close starts, not when its animation has ended.
  AdShow::AdHome();
}

void BrawnPanel::GetBrawn() {
  // Captures nothing, so the answer works without this panel.
  RequestVideo("Brawns", [](bool ok) {
    if (ok) Grant();
    else AdShow::AdAlert("领取体力失败!", "Failed to collect brawns!");
  });
}

void BrawnPanel::Grant() {
  BrawnManager::instance().AddBrawns(kBrawns);
  UIManager& ui = UIManager::instance();
  if (auto* main = ui.GetPanel<MainPanel>()) main->ChangeBrawn();
  ui.HidePanel<BrawnPanel>();
  // Both texts spell out the 10, so they must change together with kBrawns.
  AdShow::AdAlert("恭喜成功领取10体力!", "Congratulations on successfully get 10 brawns!");
}

void BrawnPanel::Reflect(eng::TypeBuilder<BrawnPanel>& t) {
  t.Inherit<BasePanel>().Field("noBtn", &BrawnPanel::noBtn).Field("freeBtn", &BrawnPanel::freeBtn).Method("GetBrawn", &BrawnPanel::GetBrawn);
}

}  // namespace hc
