/*
 * Trades a rewarded video for one more open level. A single check, AllLevelsOpen, decides between
 * offer and note; it is read at Init, on each show and again on the tap. A granted video leads to
 * Grant, which raises the profile's count, updates the level list and closes the panel.
 */
#include "shell/UnlockPanel.h"

#include "bridge/AdShow.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "profile/BrawnManager.h"
#include "shell/LevelPanel.h"
#include "shell/UIManager.h"

namespace hc {
namespace {

// With `>=`, a stored count above MaxLevel also reads as all open.
bool AllLevelsOpen() { return BrawnManager::instance().Levels() >= BrawnManager::MaxLevel; }

}  // namespace

void UnlockPanel::Init() {
  Bind(closeBtn, "closeBtn", [] {
    UIManager::instance().HidePanel<UnlockPanel>();
    ClickSound();
  });
  Bind(unLockBtn, "unLockBtn", [this] {
    ClickSound();
    UnLockLevel();
  });
  RefreshOffer();
}

// Button and note get opposite states from one reading, so they are never both switched on here.
void UnlockPanel::RefreshOffer() {
  bool all = AllLevelsOpen();
  if (auto* b = unLockBtn.get()) b->gameObject()->SetActive(!all);
  if (auto* note = allOpenNote.get()) note->SetActive(all);
}

void UnlockPanel::ShowPanel() {
  BasePanel::ShowPanel();
  RefreshOffer();
  AdShow::AdCom();
}

void UnlockPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void UnlockPanel::UnLockLevel() {
  // Every level open: there is nothing to sell a video for.
  if (AllLevelsOpen()) {
    eng::Log::Info("UnlockPanel: every level is already open; no video");
    RefreshOffer();
    return;
  }
  // The callback captures nothing and Grant is static, so the result can arrive after this panel
  // is destroyed.
  RequestVideo("unLock", [](bool ok) {
    if (ok) Grant();
    else AdShow::AdAlert("解锁关卡失败!", "Unlock level failed!");
  });
}

void UnlockPanel::Grant() {
  BrawnManager& profile = BrawnManager::instance();
  // Capped: an uncapped unlock once stored a level count beyond the last level.
  if (profile.Levels() < BrawnManager::MaxLevel) profile.NextLevel();
  UIManager& ui = UIManager::instance();
  // GetPanel builds a hidden LevelPanel when none is registered; null means it could not be made.
  if (auto* levels = ui.GetPanel<LevelPanel>()) levels->SetUnLockingStatus();
  ui.HidePanel<UnlockPanel>();
  AdShow::AdAlert("恭喜成功解锁下一关卡!", "Congratulations on successfully unlocking the next level!");
}

void UnlockPanel::Reflect(eng::TypeBuilder<UnlockPanel>& t) {
  t.Inherit<BasePanel>()
      .Field("unLockBtn", &UnlockPanel::unLockBtn)
      .Field("closeBtn", &UnlockPanel::closeBtn)
      .Field("allOpenNote", &UnlockPanel::allOpenNote)
      .Method("UnLockLevel", &UnlockPanel::UnLockLevel);
}

}  // namespace hc
