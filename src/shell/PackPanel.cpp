/*
 * Grants the starter pack in exchange for a rewarded video. GetPackReward sends the request with a
 * reference to the panel and the notice's picture, and the static OnPackVideo handles the answer
 * even if the panel has closed since. BrawnManager holds the taken state, which decides both
 * whether an answer pays and whether RefreshPackButton shows the button or the collected note.
 */
#include "shell/PackPanel.h"

#include "bridge/AdShow.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "profile/BrawnManager.h"
#include "shell/MainPanel.h"
#include "shell/TipsPanel.h"
#include "shell/UIManager.h"

namespace hc {
void PackPanel::Init() {
  Bind(closeBtn, "closeBtn", [] {
    UIManager::instance().HidePanel<PackPanel>();
    ClickSound();
  });
  BindAction(getPackBtn, "getPackBtn", [this] { GetPackReward(); });
}

void PackPanel::RefreshPackButton() {
  const bool taken = BrawnManager::instance().IsGetPack();
  if (auto* b = getPackBtn.get()) b->gameObject()->SetActive(!taken);
  if (auto* note = collectedNote.get()) note->SetActive(taken);
}

void PackPanel::ShowPanel() {
  BasePanel::ShowPanel();
  // The state is read on each opening, since the pack may have been taken after the panel was
  // built.
  RefreshPackButton();
  AdShow::AdCom();
}

void PackPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void PackPanel::GetPackReward() {
  eng::Log::Info("获得礼包");
  eng::Ref<PackPanel> self = this;
  // The notice's picture is taken now: the answer may come after this panel is gone.
  std::shared_ptr<eng::Sprite> icon = itemSprite.shared();
  // The closure holds `self` and the picture but not `this`, so a late answer never touches a
  // destroyed panel.
  RequestVideo("GetPackItem", [self, icon](bool ok) { OnPackVideo(ok, self, icon); });
}

void PackPanel::OnPackVideo(bool ok, eng::Ref<PackPanel> panel, std::shared_ptr<eng::Sprite> icon) {
  if (!ok) {
    AdShow::AdAlert("获得礼包奖励失败!", "Failed to obtain Package!");
    return;
  }
  BrawnManager& profile = BrawnManager::instance();
  // A second answer (two requests, or the pack taken meanwhile) must not pay twice.
  if (profile.IsGetPack()) {
    eng::Log::Info("PackPanel: the starter pack is already taken; nothing granted");
    if (auto* p = panel.get()) p->RefreshPackButton();
    return;
  }
  profile.AddCoins(kCoins);
  profile.AddBrawns(kBrawns);
  // Follows the grants within the same call, so a later answer stops at the IsGetPack check above.
  profile.GetPack();
  // Looked up only after the grant, so the reward does not depend on the panel still being open.
  PackPanel* p = panel.get();
  if (!p) {
    // Granted and saved; with the panel gone there is no notice, only the menu's figures.
    eng::Log::Info("PackPanel: closed before the answer; the pack is granted without the notice");
    MainPanel::RefreshShown();
    return;
  }
  UIManager& ui = UIManager::instance();
  ui.ShowPanel<TipsPanel>();
  // RefreshShown is handed to the notice as its callback here, whereas the branch for a closed
  // panel calls it directly.
  if (auto* tips = ui.GetPanel<TipsPanel>()) tips->UpdateContext(AdShow::AdFanYi("新手礼包", "Starter pack"), icon, MainPanel::RefreshShown);
  p->RefreshPackButton();
}

void PackPanel::Reflect(eng::TypeBuilder<PackPanel>& t) {
  t.Inherit<BasePanel>()
      .Field("closeBtn", &PackPanel::closeBtn)
      .Field("getPackBtn", &PackPanel::getPackBtn)
      .Field("itemSprite", &PackPanel::itemSprite)
      .Field("collectedNote", &PackPanel::collectedNote)
      .Method("GetPackReward", &PackPanel::GetPackReward);
}

}  // namespace hc
