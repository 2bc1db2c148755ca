/*
 * Keeps a tool locked behind its mini-game by switching sibling components on and off. Awake
 * disables the drag and held-tool components, a press opens the panel through the level's menu
 * manager, and SwapGraphicsWhenMiniGameIsCompleted undoes the lock and then disables this
 * component.
 */
#include "minigames/ClickItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/ItemDragScript.h"
#include "treatment/LevelManager.h"
#include "treatment/MenuManager.h"
#include "treatment/SceneUtil.h"

namespace hc {

void ClickItem::Awake() {
  if (auto* d = GetComponent<ItemDragScript>()) d->SetEnabled(false);
  if (auto* hold = GetComponent<HoldItemOverItem>()) hold->SetEnabled(false);
  Show(actualItemGraphics, false);
}

void ClickItem::OnPointerDown(eng::PointerEventData&) {
  if (miniGameCompleted) return;
  // Other code may have enabled the drag since Awake, so the press switches it off again and
  // clears its holding state before the panel opens.
  if (auto* d = GetComponent<ItemDragScript>()) {
    d->SetEnabled(false);
    d->isHoldingItem = false;
    d->returningToStartPosition = true;
  }
  if (auto* hold = GetComponent<HoldItemOverItem>()) hold->SetEnabled(false);
  LevelManager* lm = LevelManager::Current("ClickItem");
  if (!lm || !lm->menuManager || !miniGamePanel) {
    eng::Log::Warning("ClickItem \"", name(), "\": no mini-game panel to open");
    return;
  }
  lm->menuManager->ShowPopUpMenu(miniGamePanel.get());
}

void ClickItem::SwapGraphicsWhenMiniGameIsCompleted() {
  // Set first, because KeepsItsPlace reads this flag and would otherwise still pin the tool once
  // its drag is enabled below.
  miniGameCompleted = true;
  Show(actualItemGraphics, true);
  Show(miniGameNotPlayedGraphics, false);
  if (auto* d = GetComponent<ItemDragScript>()) d->SetEnabled(true);
  auto* hold = GetComponent<HoldItemOverItem>();
  if (hold) {
    hold->SetEnabled(true);
    // The held tool must animate the look that is now visible, not the one just hidden.
    hold->anim = AnimatorOf(actualItemGraphics.get());
  }
  SetEnabled(false);
}

void ClickItem::Reflect(eng::TypeBuilder<ClickItem>& t) {
  t.Field("actualItemGraphics", &ClickItem::actualItemGraphics)
      .Field("miniGameNotPlayedGraphics", &ClickItem::miniGameNotPlayedGraphics)
      .Field("miniGamePanel", &ClickItem::miniGamePanel)
      .Method("SwapGraphicsWhenMiniGameIsCompleted", &ClickItem::SwapGraphicsWhenMiniGameIsCompleted);
}

}  // namespace hc
