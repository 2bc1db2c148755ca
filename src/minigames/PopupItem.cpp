/*
 * Applies a popup choice to a tool, branching on the name of the clicked object. "Color" and
 * "Sticker" change a StickerTool, "Thermomether" only closes the popup, and other names need an
 * item with both HoldItemOverItem and ItemDragScript. For those, ChooseAppearance puts on the look
 * before CountAndUnlock counts the step or starts the wait, and a selector tool then has the
 * choice recorded. Unless the item is locked, each path ends in ClosePopup.
 */
#include "minigames/PopupItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "minigames/MiniGameReport.h"
#include "minigames/StickerTool.h"
#include "treatment/GameSound.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/ItemDragScript.h"
#include "treatment/LevelManager.h"
#include "treatment/MenuManager.h"
#include "treatment/SceneUtil.h"

namespace hc {
namespace {

// The mouth patient's front teeth take their resting turn again when a new
// look is put on the teeth (the right-hand ones are mirrored).
void ResetTeethTurns() {
  struct Turn {
    const char* path;
    float y;
  };
  static const Turn kTurns[] = {{"TeethLowerRowHolder/TeethUpLeft1", 0},
                                {"TeethLowerRowHolder/TeethUpRight1", 180},
                                {"TeethUpperRowHolder/TeethUpLeft1", 0},
                                {"TeethUpperRowHolder/TeethUpRight1", 180}};
  eng::Engine* engine = eng::Engine::Current();
  // A tooth that is not found is skipped, so the call changes nothing where these paths do not
  // exist. The new angles also set the x and z turns to 0.
  for (const Turn& t : kTurns)
    if (eng::SceneObject* tooth = engine ? engine->Find(t.path) : nullptr) tooth->SetLocalEulerAngles({0, t.y, 0});
}

}  // namespace

void PopupItem::PopupItemClicked() {
  // A locked item ignores the click completely and the popup stays open.
  if (locked) return;
  eng::SceneObject* item = itemForThisPopup.get();
  if (!item) {
    eng::Log::Warning("PopupItem \"", name(), "\": no tool for this popup; it only closes");
    ClosePopup();
    return;
  }
  PlayGameSound(popupItemSound);
  const std::string& kind = gameObject()->name();
  if (kind == "Color" || kind == "Sticker") {
    auto* sticker = item->GetComponent<StickerTool>();
    if (sticker && sticker->stickerImageHolder) {
      if (kind == "Color") {
        sticker->stickerImageHolder->color = popupItemColor;
        sticker->toothColor = popupItemColor;
      } else if (popupItemSprite) {
        // Reached only with a sprite, so a "Sticker" item without one leaves the current picture
        // in place.
        sticker->stickerImageHolder->SetSprite(popupItemSprite.shared());
      }
    } else {
      eng::Log::Warning("PopupItem \"", kind, "\": \"", item->name(), "\" is no sticker tool with a picture");
    }
    ClosePopup();
    return;
  }
  if (kind == "Thermomether") {
    ClosePopup();
    return;
  }
  auto* tool = item->GetComponent<HoldItemOverItem>();
  auto* drag = item->GetComponent<ItemDragScript>();
  if (!tool || !drag) {
    eng::Log::Warning("PopupItem \"", name(), "\": \"", item->name(), "\" is no held tool; the choice only closes the popup");
    ClosePopup();
    return;
  }
  const bool selector = drag->selectorType;
  ChooseAppearance(*tool, selector, kind == "Braces");
  CountAndUnlock(*tool, selector);
  if (selector) {
    // A selector tool only records the choice; the picture goes on when the
    // tool reaches its spot.
    tool->spriteThatNeedsToBeSet = popupItemSprite;
    // A choice without a second sprite keeps the tool's earlier one, while the first sprite is
    // replaced in any case.
    if (popupItemSprite2) tool->spriteThatNeedsToBeSet2 = popupItemSprite2;
    drag->selectedSprite = popupItemSprite;
    if (drag->selectorImage) drag->selectorImage->SetSprite(popupItemSprite.shared());
  }
  ClosePopup();
}

void PopupItem::ChooseAppearance(HoldItemOverItem& tool, bool selector, bool braces) {
  const bool set = tool.needSpriteSetAndAnimationPlay;
  // Comes down to set && (!selector || braces). An ordinary tool with the flag changes its look at
  // once; a selector tool does so only for "Braces", and for other names waits until it is used.
  if (!((!selector && set) || (braces && selector && set))) return;
  tool.spriteThatNeedsToBeSet = popupItemSprite;
  if (popupItemSprite2) tool.spriteThatNeedsToBeSet2 = popupItemSprite2;
  ResetTeethTurns();
  tool.SetSpriteForImageHolderAndPlayAnimation();
}

void PopupItem::CountAndUnlock(HoldItemOverItem& tool, bool selector) {
  // A selector tool skips the wait even with needsWaitTime set, because at this point it only
  // records a choice. For other tools the early return also leaves out the unlocking at the end,
  // as the tool is still at work.
  if (!selector && needsWaitTime) {
    // The tool finishes the spot itself after the wait (and counts it then).
    tool.WaitForItemToFinishWorking(timeWait);
    return;
  }
  if (tool.CheckIfAllItemsAreFinished()) {
    // Once per tool: a choice made again in a reopened popup counts nothing.
    if (tool.ReportCompletionOnce()) {
      if (tool.finishedUsingItemMarkHolder)
        PlayState(AnimatorOf(tool.finishedUsingItemMarkHolder.get()), "ItemDoneAnimation");
      PlayGameSound(tool.toolDoneSound);
      if (LevelManager* lm = LevelManager::levelManager.get()) lm->ReportCompletionPhaseCheck();
    }
    // Kept apart from the once-only report: the log line is still written once when the step
    // itself was already reported by another route.
    if (!tool.popupChoiceMade) {
      tool.popupChoiceMade = true;
      MiniGameReport::Done(*this);
    }
  }
  // Reached with spots still open as well, so the tool can be moved on to the next one.
  tool.EnableMovementForAllItems();
}

void PopupItem::ClosePopup() {
  LevelManager* lm = LevelManager::Current("PopupItem");
  // Without a level controller, a menu manager or a popup there is nothing to close, and the
  // click's other effects stand.
  if (!lm || !lm->menuManager || !popup) return;
  lm->menuManager->ClosePopUpMenu(popup.get());
}

void PopupItem::Reflect(eng::TypeBuilder<PopupItem>& t) {
  t.Field("itemForThisPopup", &PopupItem::itemForThisPopup)
      .Field("popupItemSprite", &PopupItem::popupItemSprite)
      .Field("popupItemSprite2", &PopupItem::popupItemSprite2)
      .Field("popupItemColor", &PopupItem::popupItemColor)
      .Field("needsWaitTime", &PopupItem::needsWaitTime)
      .Field("timeWait", &PopupItem::timeWait)
      .Field("locked", &PopupItem::locked)
      .Field("lockIndex", &PopupItem::lockIndex)
      .Field("popupItemSound", &PopupItem::popupItemSound)
      .Field("popup", &PopupItem::popup)
      .Method("PopupItemClicked", &PopupItem::PopupItemClicked);
}

}  // namespace hc
