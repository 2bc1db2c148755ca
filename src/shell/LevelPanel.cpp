/*
 * Runs the level list: which cards are open, which one is in focus and what a tap does. Init locks
 * the cards, opens those the profile allows and focuses the newest. Taps pass through
 * BringToMiddle first, and only when it declines do they start a level or request the unlock
 * video. The carousel owns the focus; pageIndex is a copy updated after each move made here.
 */
#include "shell/LevelPanel.h"

#include <algorithm>

#include "bridge/AdShow.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "profile/BrawnManager.h"
#include "shell/ResultActions.h"
#include "shell/ScrollRectSnapController.h"
#include "shell/UIManager.h"

namespace hc {

void LevelPanel::Init() {
  Bind(closeBtn, "closeBtn", [] { UIManager::instance().HidePanel<LevelPanel>(); });
  BindAction(prevBtn, "prevBtn", [this] { PagePrev(); });
  BindAction(nextBtn, "nextBtn", [this] { PageNext(); });
  // Locking comes first because SetUnLockingStatus only opens cards and leaves the rest as they
  // are.
  LockLevels();
  SetUnLockingStatus();
  // The list opens on the newest patient the child can play.
  pageIndex = 0;
  if (auto* c = carousel.get(); c && !levelButtons.empty()) {
    // Levels count from 1, cells from 0: with 12 cards, 5 open levels give index 4, 0 gives 0 and
    // 20 gives 11. The same index goes to the carousel, so its first cells must be the level cards
    // in order.
    int32_t newest = std::clamp(BrawnManager::instance().Levels(), 1, static_cast<int32_t>(levelButtons.size())) - 1;
    c->FocusOn(newest, false);
    pageIndex = c->currentCharacter;
  }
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
  if (auto* offer = unlockAllBtn.get()) {
    bool wanted = open < BrawnManager::MaxLevel;
    // Acts only on a real change, so a refresh that leaves the offer as it was does not rebuild
    // the carousel.
    if (offer->activeSelf() != wanted) {
      offer->SetActive(wanted);
      // The carousel's cells changed: it lines them up again.
      if (auto* c = carousel.get()) c->Rebuild();
    }
  }
}

// False tells the caller to carry out the tap's own action. That is also the answer when there is
// no carousel or the card is not one of its cells, so such cards still work with one tap.
bool LevelPanel::BringToMiddle(eng::SceneObject* card) {
  auto* c = carousel.get();
  if (!c || !card) return false;
  for (int i = 0; i < c->itemCount(); ++i)
    if (c->listOfCharacters[static_cast<size_t>(i)].get() == card) {
      // While the carousel is still gliding, even the current card is only focused again, so a tap
      // in mid-move starts nothing.
      if (i == c->currentCharacter && !c->lerping) return false;
      c->FocusOn(i, true);
      pageIndex = i;
      ClickSound();
      return true;
    }
  return false;
}

void LevelPanel::GetClickLevelID(int levelID) {
  // The click sounds only when the start is accepted.
  if (StartLevelForBrawn(levelID)) ClickSound();
}

void LevelPanel::TapCard(int levelID) {
  // Level 1 is levelButtons[0]. An id outside the list skips the focusing step and goes straight
  // to GetClickLevelID.
  if (levelID >= 1 && levelID <= static_cast<int>(levelButtons.size()) &&
      BringToMiddle(levelButtons[static_cast<size_t>(levelID - 1)].get()))
    return;
  GetClickLevelID(levelID);
}

void LevelPanel::TapUnlockAll() {
  if (BringToMiddle(unlockAllBtn.get())) return;
  UnLocked();
}

void LevelPanel::UnLocked() {
  // The panel may be gone when the video answers, so the callback keeps a Ref and checks it
  // instead of capturing this.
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
  auto* c = carousel.get();
  if (!c) return;
  // The carousel may refuse a step, so the index from before is passed on for Stepped to compare.
  int before = c->currentCharacter;
  c->BackwardButtonPressed();
  Stepped(before);
}

void LevelPanel::PageNext() {
  auto* c = carousel.get();
  if (!c) return;
  int before = c->currentCharacter;
  c->ForwardButtonPressed();
  Stepped(before);
}

void LevelPanel::Stepped(int before) {
  // Read without a null check, which both callers have already made. The ad moment below is
  // reported only when the focus really moved.
  int now = carousel->currentCharacter;
  if (now == before) return;  // at an end, or still gliding from the last step
  pageIndex = now;
  AdShow::AdCom();
}

void LevelPanel::Reflect(eng::TypeBuilder<LevelPanel>& t) {
  t.Inherit<BasePanel>()
      .Field("levelButtons", &LevelPanel::levelButtons)
      .Field("carousel", &LevelPanel::carousel)
      .Field("closeBtn", &LevelPanel::closeBtn)
      .Field("prevBtn", &LevelPanel::prevBtn)
      .Field("nextBtn", &LevelPanel::nextBtn)
      .Field("unlockAllBtn", &LevelPanel::unlockAllBtn)
      .Method("GetClickLevelID", &LevelPanel::GetClickLevelID)
      .Method("TapCard", &LevelPanel::TapCard)
      .Method("UnLocked", &LevelPanel::UnLocked)
      .Method("TapUnlockAll", &LevelPanel::TapUnlockAll)
      .Method("PagePrev", &LevelPanel::PagePrev)
      .Method("PageNext", &LevelPanel::PageNext);
}

}  // namespace hc
