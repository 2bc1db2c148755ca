#include "shell/LevelPanel.h"

#include "bridge/AdShow.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "profile/BrawnManager.h"
#include "shell/ResultActions.h"
#include "shell/UIManager.h"

namespace hc {

void LevelPanel::Init() {
  Bind(closeBtn, "closeBtn", [] { UIManager::instance().HidePanel<LevelPanel>(); });
  BindAction(prevBtn, "prevBtn", [this] { PagePrev(); });
  BindAction(nextBtn, "nextBtn", [this] { PageNext(); });
  LockLevels();
  SetUnLockingStatus();
  pageIndex = 0;
}

void LevelPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdLevelChoose();
}

void LevelPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void LevelPanel::SetLocked(eng::SceneObject* button, bool locked) {
  if (!button) return;
  if (auto* b = button->GetComponent<eng::Button>()) b->interactable = !locked;
  if (eng::SceneObject* mark = button->GetChild(kLockChild)) mark->SetActive(locked);
  else eng::Log::Warning("LevelPanel: level button \"", button->name(), "\" has no lock mark (child ", kLockChild, ")");
}

void LevelPanel::LockLevels() {
  for (auto& b : levelButtons) SetLocked(b.get(), true);
}

void LevelPanel::SetUnLockingStatus() {
  int32_t open = BrawnManager::instance().Levels();
  for (int32_t i = 0; i < open && i < static_cast<int32_t>(levelButtons.size()); ++i) SetLocked(levelButtons[i].get(), false);
  if (auto* offer = unlockAllBtn.get()) offer->SetActive(open < BrawnManager::MaxLevel);
}

void LevelPanel::GetClickLevelID(int levelID) {
  if (StartLevelForBrawn(levelID)) ClickSound();
}

void LevelPanel::UnLocked() {
  eng::Ref<LevelPanel> self = this;
  RequestVideo("Levels", [self](bool ok) {
    if (!ok) {
      AdShow::AdAlert("解锁关卡失败!", "Unlock level failed!");
      return;
    }
    BrawnManager::instance().ToMaxLevel();
    // Granted and saved first; the list shows it only if it is still open.
    if (auto* p = self.get()) p->SetUnLockingStatus();
    AdShow::AdAlert("恭喜成功解锁全部关卡!", "Congratulations on successfully unlocking all levels!");
  });
}

void LevelPanel::PagePrev() {
  if (pages.empty()) return;
  pageIndex -= 1;
  if (pageIndex < 0) pageIndex = static_cast<int32_t>(pages.size()) - 1;
  ShowPage();
}

void LevelPanel::PageNext() {
  if (pages.empty()) return;
  pageIndex += 1;
  if (pageIndex >= static_cast<int32_t>(pages.size())) pageIndex = 0;
  ShowPage();
}

void LevelPanel::ShowPage() {
  for (auto& p : pages)
    if (auto* page = p.get()) page->SetActive(false);
  if (auto* page = pages[static_cast<size_t>(pageIndex)].get()) page->SetActive(true);
  AdShow::AdCom();
}

void LevelPanel::Reflect(eng::TypeBuilder<LevelPanel>& t) {
  t.Inherit<BasePanel>()
      .Field("levelButtons", &LevelPanel::levelButtons)
      .Field("pages", &LevelPanel::pages)
      .Field("closeBtn", &LevelPanel::closeBtn)
      .Field("prevBtn", &LevelPanel::prevBtn)
      .Field("nextBtn", &LevelPanel::nextBtn)
      .Field("unlockAllBtn", &LevelPanel::unlockAllBtn)
      .Method("GetClickLevelID", &LevelPanel::GetClickLevelID)
      .Method("UnLocked", &LevelPanel::UnLocked)
      .Method("PagePrev", &LevelPanel::PagePrev)
      .Method("PageNext", &LevelPanel::PageNext);
}

}  // namespace hc
