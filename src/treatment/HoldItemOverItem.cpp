/*
 * Runs a draggable tool against the spots it treats. SetItemAwake draws some of the candidate
 * spots and builds lists that share one index per spot: the spot, its indicator, its fade image,
 * its remaining time and its done flag. While the tool is held, the trigger handlers either wear a
 * spot's remaining time down or pass it to DropOn, which can open a popup, start a wait or start a
 * walk. When the spots are done, FinishTool or WaitRoutine reports the tool to the level manager,
 * or a sub-tool marks its spot on the parent tool. Waits and walks also lock and free the dragging
 * of the neighbouring tools.
 */
#include "treatment/HoldItemOverItem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "treatment/GameSound.h"
#include "treatment/ItemDragScript.h"
#include "treatment/LevelManager.h"
#include "treatment/MenuManager.h"
#include "treatment/SceneUtil.h"
#include "treatment/TargetItem.h"
#include "treatment/VideoItem.h"

namespace hc {
namespace {

// Dereferences without a check, so call it only while an engine is current.
eng::Engine& TheEngine() { return *eng::Engine::Current(); }

eng::Animator* PatientAnimator() {
  LevelManager* lm = LevelManager::levelManager.get();
  return lm ? lm->characterAnimator.get() : nullptr;
}

// Moves entry j to the end of the other list and closes the gap, so later indices count in the
// shortened list: taking 1 and then 1 from A, B, C, D gives B and then C. With j out of range it
// changes nothing and returns false, which lets callers add an empty entry to keep their lists in
// step.
template <class T>
bool MoveEntry(std::vector<T>& from, size_t j, std::vector<T>& to) {
  if (j >= from.size()) return false;
  to.push_back(from[j]);
  from.erase(from.begin() + static_cast<long>(j));
  return true;
}

}  // namespace

ItemDragScript* HoldItemOverItem::drag() const { return GetComponent<ItemDragScript>(); }

// --- set-up --------------------------------------------------------------------

void HoldItemOverItem::Awake() {
  // Only a sub-item sets itself up here. Another tool has no spots until SetItemAwake is called on
  // it, which has to happen before Start if a second tool depends on it.
  if (!subItem) return;
  SetItemAwake();
  if (auto* d = drag()) d->ItemDragAwake();
}

// Draws the spots for this tool. The same index is removed from each pool in use, so entry i of
// the resulting lists belongs to the same spot; code that adds a per-spot list must fill it in
// this loop as well.
void HoldItemOverItem::SetItemAwake() {
  if (itemNeedsToBeDoneBeforeThisOne) return;  // set up by the tool it waits for
  targetIndices.clear();
  int n = targetItemsCountMin;
  // Equal bounds mean a fixed count, taken without a random draw.
  if (targetItemsCountMin != targetItemsCountMax) n = eng::Random::Range(targetItemsCountMin, targetItemsCountMax);
  for (auto& h : allIndicatorImagesObjectHolders) Show(h, false);
  progressTimeByItem.clear();
  itemsDone.clear();
  // A second set-up must not leave spots without their per-spot entries.
  targetItems.clear();
  indicatorImagesObjects.clear();
  fadeoutImages.clear();
  // The dependent tool is only emptied here. Its spots follow in Start, once this tool's draw is
  // known.
  if (itemDependsOnThisItem && itemThatDependsOnThisItem) {
    HoldItemOverItem& d = *itemThatDependsOnThisItem;
    for (auto& h : d.allIndicatorImagesObjectHolders) Show(h, false);
    d.progressTimeByItem.clear();
    d.itemsDone.clear();
  }
  // Without this limit the loop would go on drawing from an empty pool. With 3 candidates and a
  // count of 5, all 3 are used.
  if (n > static_cast<int>(allTargetItems.size())) {
    eng::Log::Error("HoldItemOverItem \"", name(), "\": asks for ", n, " targets but has ", allTargetItems.size(),
                    "; using those");
    n = static_cast<int>(allTargetItems.size());
  }
  // The candidates' places in the list as given, in step with the pool.
  std::vector<int> places(allTargetItems.size());
  for (size_t i = 0; i < places.size(); ++i) places[i] = static_cast<int>(i);
  targetCandidates.clear();
  for (int i = 0; i < n; ++i) {
    const int j = eng::Random::Range(0, static_cast<int>(allTargetItems.size()));
    MoveEntry(allTargetItems, static_cast<size_t>(j), targetItems);
    MoveEntry(places, static_cast<size_t>(j), targetCandidates);
    // This j counts in the pool as shortened so far, while targetCandidates keeps the place in the
    // full list. With four candidates, draws of 1 and 1 store 1, 1 here and 1, 2 there. Start
    // replays the first list; OpenPopupFor looks popups up by the second.
    targetIndices.push_back(j);
    // An empty holder list means the tool has no indicators and is no error. A list that is merely
    // too short gets an empty entry, so the indicators after it still match their spots.
    if (!allIndicatorImagesObjectHolders.empty() &&
        !MoveEntry(allIndicatorImagesObjectHolders, static_cast<size_t>(j), indicatorImagesObjects)) {
      eng::Log::Error("HoldItemOverItem \"", name(), "\": no indicator for candidate ", j);
      indicatorImagesObjects.emplace_back();
    }
    if ((fadeout || scale) && !MoveEntry(allFadeoutImages, static_cast<size_t>(j), fadeoutImages)) {
      eng::Log::Error("HoldItemOverItem \"", name(), "\": no fade image for candidate ", j);
      fadeoutImages.emplace_back();
    }
    // Holds the time still to be worked on the spot. It counts down from progressTime, and the
    // spot is done at zero or below.
    progressTimeByItem.push_back(progressTime);
    itemsDone.push_back(false);
  }
  // Unchosen spots disappear from the patient.
  for (auto& t : allTargetItems)
    if (t) TheEngine().Destroy(t.get());
  // With neither fadeout nor scale set, nothing was moved out of this list, so all of its images
  // are removed.
  for (auto& img : allFadeoutImages)
    if (img) TheEngine().Destroy(img->gameObject());
}

// Gives the dependent tool the spots that match this tool's. SetItemAwake must have run before:
// with no recorded draws the other tool ends up without spots and its candidates are destroyed.
// Both tools must list their candidates in the same order, because only positions are compared.
void HoldItemOverItem::Start() {
  if (itemDependsOnThisItem && itemThatDependsOnThisItem) {
    HoldItemOverItem& d = *itemThatDependsOnThisItem;
    d.targetItems.clear();
    d.indicatorImagesObjects.clear();
    d.fadeoutImages.clear();
    d.progressTimeByItem.clear();
    d.itemsDone.clear();
    // Replaying this tool's removal order on the other tool's pools picks the
    // spots that correspond to this tool's spots.
    for (int j : targetIndices) {
      // An empty entry stands in for a missing spot, so that index i still means the same spot in
      // both tools. CheckIfNeededItemIsFinishedForCurrentObject relies on that match.
      if (!MoveEntry(d.allTargetItems, static_cast<size_t>(j), d.targetItems)) {
        eng::Log::Error("HoldItemOverItem \"", d.name(), "\": fewer candidates than \"", name(), "\"");
        d.targetItems.emplace_back();
      }
      if (!d.allIndicatorImagesObjectHolders.empty() &&
          !MoveEntry(d.allIndicatorImagesObjectHolders, static_cast<size_t>(j), d.indicatorImagesObjects))
        d.indicatorImagesObjects.emplace_back();
      if (d.fadeout && !MoveEntry(d.allFadeoutImages, static_cast<size_t>(j), d.fadeoutImages))
        d.fadeoutImages.emplace_back();
      d.progressTimeByItem.push_back(d.progressTime);
      d.itemsDone.push_back(false);
    }
    for (auto& t : d.allTargetItems)
      if (t) TheEngine().Destroy(t.get());
    d.targetCandidates = targetCandidates;  // the same removals pick the same places
  }
  if (swapItemGraphics) ShowRestingGraphics();
}

void HoldItemOverItem::ShowRestingGraphics() {
  Show(activeItemGraphicsHolder, false);
  Show(inactiveItemGraphicsHoler, true);
}

// --- grab and release ------------------------------------------------------------

void HoldItemOverItem::ShowIndicators(bool onlyNotDone, bool shown) {
  for (size_t i = 0; i < indicatorImagesObjects.size(); ++i) {
    if (onlyNotDone && IsDone(static_cast<int>(i))) continue;
    Show(indicatorImagesObjects[i], shown);
    if (shown) UpdateIndicatorFill(static_cast<int>(i));
  }
}

// A grab counts only while the drag script is enabled and no other finger holds the tool. The
// movement lock works by disabling that script, so a locked tool shows no indicators and plays no
// grab animation.
void HoldItemOverItem::OnPointerDown(eng::PointerEventData& e) {
  ItemDragScript* d = drag();
  if (!d || !d->enabled() || d->HeldByAnotherPointer(e.pointerId)) return;
  ShowIndicators(true, true);
  Show(buttonsHolder, false);
  if (itemParticlePlayWhenGrabed) PlayParticleHolder(gameObject());
  if (playAnimationWhenGrabbed) PlayState(anim.get(), grabbedAnimationName);
  if (!LevelManager::allItemsDone) PlayState(PatientAnimator(), thisItemMakesCharacterSad ? "CharacterSad" : "CharacterIdle");
  if (showAdditionalItem && additionalObjectHolder && additionalObjectHolder->childCount() > 0)
    PlayState(AnimatorOf(additionalObjectHolder->GetChild(0)), additionalObjectHolder->name() + "Show");
  if (!targetItems.empty() && targetItems[0]) {
    // Re-attaching the spots' group to its own parent draws it above its siblings.
    if (eng::SceneObject* group = targetItems[0]->parent(); group && group->parent())
      group->SetParent(group->parent(), true);
  }
  if (swapItemGraphics) {
    Show(activeItemGraphicsHolder, true);
    Show(inactiveItemGraphicsHoler, false);
  }
}

void HoldItemOverItem::OnPointerUp(eng::PointerEventData& e) {
  // Only the holding finger lets go; another finger lifted over the tool does not.
  if (ItemDragScript* d = drag(); d && d->HeldByAnotherPointer(e.pointerId)) return;
  StopHoldingItem();
}

// The argument is ignored, so going to the background and coming back both end the hold.
void HoldItemOverItem::OnApplicationPause(bool) { StopHoldingItem(); }

// Goes through the drag script's pause handler, so a release from code needs no pointer event.
void HoldItemOverItem::LetGo() {
  if (ItemDragScript* d = drag()) d->OnApplicationPause(false);
}

// Common end of a hold, reached from a lifted finger, an app pause, FinishTool and WaitRoutine.
// The work sound is released before the check, so it fades even when the drag script is already
// disabled; the rest is skipped then, which leaves the buttons as the lock or wait has set them.
void HoldItemOverItem::StopHoldingItem() {
  workSound_.Release();
  ItemDragScript* d = drag();
  if (!d || !d->enabled()) return;
  LetGo();
  ShowIndicators(false, false);
  const bool popupShown = Shown(itemPopup);
  bool anyAppropriateShown = false;
  for (auto& p : popupItems) anyAppropriateShown = anyAppropriateShown || Shown(p);
  // One true case is enough to bring the buttons back. Take a tool that only waits, with no popup
  // and no walk: while its wait runs, (a) fails on needsWaitTime and (d) on alreadyWaiting, so the
  // buttons stay hidden until WaitRoutine shows them.
  const bool showButtons =
      (!needsWaitTime && !opensPopup) ||                                                       // (a)
      (CheckIfAllItemsAreFinished() && itemPopup && !popupShown) ||                            // (b)
      (opensPopup && !opensAppropriatePanel && !popupShown && !goesToAppropriatePositionAndAnimate) ||  // (c)
      (needsWaitTime && !alreadyWaiting) ||                                                    // (d)
      (goesToAppropriatePositionAndAnimate && d->returnToStartPosition) ||                     // (e)
      (opensPopup && opensAppropriatePanel && !anyAppropriateShown && !goesToAppropriatePositionAndAnimate);  // (f)
  if (showButtons) Show(buttonsHolder, true);
  if (itemParticlePlayWhenGrabed) StopParticleHolder(gameObject());
  if (playAnimationWhenGrabbed) PlayState(anim.get(), gameObject()->name() + "Idle");
  if (thisItemMakesCharacterSad && !LevelManager::allItemsDone && !IsInState(PatientAnimator(), "CharacterDNormalIdle"))
    PlayState(PatientAnimator(), "CharacterIdle");
  // During a running wait the additional object stays in view; WaitRoutine hides it at the end.
  if (showAdditionalItem && !(needsWaitTime && alreadyWaiting) && additionalObjectHolder &&
      additionalObjectHolder->childCount() > 0)
    PlayState(AnimatorOf(additionalObjectHolder->GetChild(0)), additionalObjectHolder->name() + "Hide");
}

// --- triggers -----------------------------------------------------------------------

bool HoldItemOverItem::CheckIfNeededItemIsFinishedForCurrentObject(const eng::SceneObject* item) const {
  if (!itemThatNeedToBeDone) return true;
  const int idx = IndexOf(targetItems, item);
  const auto& done = itemThatNeedToBeDone->itemsDone;
  return idx >= 0 && idx < static_cast<int>(done.size()) && done[idx];
}

// Returns true when the spot must wait for another tool, and makes that tool blink as a hint.
// OnTriggerStay2D asks again on each physics step, so the state is tested first; otherwise the
// blink would restart each time and never play through.
bool HoldItemOverItem::BlocksOnPrerequisite(const eng::SceneObject* target) {
  if (!itemNeedsToBeDoneBeforeThisOne || CheckIfNeededItemIsFinishedForCurrentObject(target)) return false;
  if (itemThatNeedToBeDone && !IsInState(itemThatNeedToBeDone->anim.get(), "ItemBlinking"))
    PlayState(itemThatNeedToBeDone->anim.get(), "ItemBlinking");
  return true;
}

// Handles the held tool reaching one of its spots. Tools that are dropped on a spot do their work
// here through DropOn; for the others this only starts particles, sound and animation, and
// OnTriggerStay2D makes the progress.
void HoldItemOverItem::OnTriggerEnter2D(eng::Collider2D& other) {
  ItemDragScript* d = drag();
  if (!d || !d->isHoldingItem) return;
  eng::SceneObject* target = other.gameObject();
  const int idx = IndexOf(targetItems, target);
  if (idx < 0) return;
  // Drawn last and so above its siblings, even when the spot turns out to be blocked.
  target->SetAsLastSibling();
  if (BlocksOnPrerequisite(target)) return;

  // Must be set before DropOn, which can call SetSpriteForImageHolderAndPlayAnimation, and that
  // works on this object.
  activeGameobject = target;
  if (itemParticlePlayWhenOverItem && !IsDone(idx)) PlayParticleHolder(gameObject());
  if (!IsDone(idx)) workSound_.Keep(workSound, 1.0f, workSoundLoops, workSoundInterval);

  if (!IsDone(idx) && justDragToAppropriatePlace) {
    DressingHooks* dressing = nullptr;
    // The dressing rules come from whichever component of this tool implements the hooks; without
    // one, the drop is not tied to earlier steps.
    for (auto& c : gameObject()->components())
      if ((dressing = dynamic_cast<DressingHooks*>(c.get()))) break;
    if (alreadyWaiting) {
      // A wait from the last drop is running: a second drop would report twice.
    } else if (dressing && !itemNeedsToBeDoneBeforeThisOne && !dressing->CheckIfLastTwoItemsAreFinished()) {
      // The dressing goes on only after the steps before it.
    } else {
      DropOn(idx);
      // A dressing leaves the child's finger at the drop and travels back by itself.
      if (dressing && !itemNeedsToBeDoneBeforeThisOne) {
        d->isHoldingItem = false;
        d->returningToStartPosition = true;
      }
    }
  }

  // Lets a finished spot open its popup again. DropOn does not mark the spots of a popup-only tool
  // itself, so the flag seen here was set earlier, for example by a sub-tool in FinishTool. Mini
  // games are excluded and cannot be reopened this way.
  if (IsDone(idx) && justDragToAppropriatePlace && justOpensPopup && !thisItemOpensMiniGame) {
    d->isHoldingItem = false;
    d->returningToStartPosition = true;
    OpenPopupFor(idx);
    DisableMovementForAllItemsAfterTime(0.4f);
    Show(buttonsHolder, true);
  }

  if (!IsDone(idx) && itemAnimatedWhenOverItem && !goesToAppropriatePositionAndAnimate) PlayState(anim.get(), animationName);
}

// Wears down the remaining time of the spot under the held tool, once per physics step. A rubbing
// tool progresses only while it moves, a drop tool without rub is left to OnTriggerEnter2D, and
// any other tool progresses just by being held over the spot.
void HoldItemOverItem::OnTriggerStay2D(eng::Collider2D& other) {
  ItemDragScript* d = drag();
  if (!d || !d->isHoldingItem) return;
  if (rub) {
    // Only movement to the right or upwards counts as rubbing.
    if (!(eng::Input::GetAxis("Mouse X") > 0.02f || eng::Input::GetAxis("Mouse Y") > 0.02f)) {
      workSound_.Release();  // a rub sounds while it rubs
      return;
    }
  } else if (justDragToAppropriatePlace) {
    return;
  }
  eng::SceneObject* target = other.gameObject();
  const int idx = IndexOf(targetItems, target);
  if (idx < 0) return;
  if (BlocksOnPrerequisite(target)) return;
  if (IsDone(idx) || idx >= static_cast<int>(progressTimeByItem.size())) return;

  // At speed 1, a physics step of 0.02 seconds and a progressTime of 2, step is 0.02 and amount
  // 0.01, so a spot takes about 100 steps or two seconds. A progressTime of zero makes amount 1
  // and finishes the spot on its first step.
  const float step = itemsProgressSpeed * eng::Time::fixedDeltaTime();
  progressTimeByItem[idx] -= step;
  eng::Image* image = idx < static_cast<int>(fadeoutImages.size()) ? fadeoutImages[idx].get() : nullptr;
  const float amount = progressTime > 0 ? step / progressTime : 1.0f;
  // Fading stops once alpha falls below 0.5, so the image stays faintly visible until the spot is
  // done and alpha is set to 0.
  if (fadeout && image && image->color.a >= 0.5f) image->color.a -= amount;
  if (scale && image) {
    eng::SceneObject* io = image->gameObject();
    eng::Vec3 s = io->localScale();
    // Shrinking stops in the same way once the x scale is below 0.3. Only x is tested; y follows
    // it.
    if (s.x >= 0.3f) io->SetLocalScale({s.x - amount, s.y - amount, s.z});
  }
  UpdateIndicatorFill(idx);
  workSound_.Keep(workSound, 1.0f, workSoundLoops, workSoundInterval);

  if (progressTimeByItem[idx] > 0) return;
  // The flag is set before the check for the whole tool below, which would otherwise miss this
  // last spot. It also makes the next step return early, so the finishing effects run once per
  // spot.
  itemsDone[idx] = true;
  if (idx < static_cast<int>(indicatorImagesObjects.size())) Show(indicatorImagesObjects[idx], false);
  if (itemAnimatedWhenOverItem) PlayState(anim.get(), gameObject()->name() + "Idle");
  if (image) {
    // The full size is restored together with an alpha of 0, so the image does not visibly jump
    // back.
    if (scale) image->gameObject()->SetLocalScale({1, 1, 1});
    if (fadeout || scale) image->color.a = 0;
  }
  if (playFinishedItemUsingParticle) PlayParticleHolder(target);
  if (hideTargetGraphics) Show(eng::Ref<eng::SceneObject>(target->FindChild("AnimationHolder")), false);
  if (itemParticlePlayWhenOverItem) StopParticleHolder(gameObject());
  workSound_.Release();
  PlayGameSound(spotDoneSound);
  if (CheckIfAllItemsAreFinished()) FinishTool();
}

// There is no test for a held tool here, so sound, particles and animation also stop when the tool
// leaves the spot on its way back after a release.
void HoldItemOverItem::OnTriggerExit2D(eng::Collider2D& other) {
  if (IndexOf(targetItems, other.gameObject()) < 0) return;
  workSound_.Release();
  if (itemAnimatedWhenOverItem && !goesToAppropriatePositionAndAnimate) {
    PlayState(anim.get(), gameObject()->name() + "Idle");
    // From here on the spot can no longer be found through this field. That is why waits receive
    // the index at the drop and popups keep popupTargetIndex.
    activeGameobject = nullptr;
  }
  // Ends the blinking that BlocksOnPrerequisite started.
  if (itemNeedsToBeDoneBeforeThisOne && itemThatNeedToBeDone)
    PlayState(itemThatNeedToBeDone->anim.get(), itemThatNeedToBeDone->gameObject()->name() + "Idle");
  if (itemParticlePlayWhenOverItem) StopParticleHolder(gameObject());
}

// The fill shows the share already done: with 0.5 left of a progressTime of 2, the remaining
// fraction is 0.25 and the fill 0.75.
void HoldItemOverItem::UpdateIndicatorFill(int idx) {
  if (idx < 0 || idx >= static_cast<int>(indicatorImagesObjects.size()) || !indicatorImagesObjects[idx]) return;
  if (eng::SceneObject* fill = indicatorImagesObjects[idx]->FindChild("Fill"))
    if (auto* img = fill->GetComponent<eng::Image>()) img->fillAmount = 1.0f - RemainingFraction(static_cast<size_t>(idx));
}

// An unknown spot, a finished one or a progressTime of zero gives 0, which reads as a full
// indicator. The clamp is needed because the last step usually takes the remaining time below
// zero.
float HoldItemOverItem::RemainingFraction(size_t i) const {
  if (i >= progressTimeByItem.size() || progressTime <= 0) return 0;
  if (i < itemsDone.size() && itemsDone[i]) return 0;
  return std::clamp(progressTimeByItem[i] / progressTime, 0.0f, 1.0f);
}

// --- drop, popups, finish -------------------------------------------------------------

void HoldItemOverItem::MarkDone(int idx) {
  if (idx >= 0 && idx < static_cast<int>(itemsDone.size())) itemsDone[idx] = true;
}

void HoldItemOverItem::OpenPopupFor(int idx) {
  LevelManager* lm = LevelManager::Current("HoldItemOverItem popup");
  if (!lm || !lm->menuManager) return;
  // Remembered so that a sub-tool inside the popup can tell which of this tool's spots to mark
  // once it is done, even if the tool has left the spot by then.
  popupTargetIndex = idx;
  eng::SceneObject* popup = nullptr;
  if (opensAppropriatePanel) {
    // The spot's own popup: by its place among the candidates, not by the
    // random order in which the spots were drawn.
    int entry = idx >= 0 && idx < static_cast<int>(targetCandidates.size()) ? targetCandidates[idx] : idx;
    popup = entry >= 0 && entry < static_cast<int>(popupItems.size()) ? popupItems[entry].get() : nullptr;
  } else {
    popup = itemPopup.get();
  }
  if (!popup) {
    eng::Log::Warning("HoldItemOverItem \"", name(), "\": no popup for spot ", idx);
    return;
  }
  lm->menuManager->ShowPopUpMenu(popup);
}

// Carries out a drop on spot idx: marks it if nothing further has to happen, opens what the tool
// opens, starts a wait if one is set, and finishes the tool when this was the last spot.
void HoldItemOverItem::DropOn(int idx) {
  // A waiting tool gets its mark from WaitRoutine, and a popup-only tool gets it from its
  // sub-tools in FinishTool. Marking either here would report it as complete too early.
  if (!justOpensPopup && !needsWaitTime) MarkDone(idx);
  ShowIndicators(false, false);
  if (opensPopup) {
    if (goesToAppropriatePositionAndAnimate && !itemNeedsToBeDoneBeforeThisOne) {
      if (idx >= 0 && idx < static_cast<int>(targetItems.size()) && targetItems[idx]) {
        // Stored here because WalkRoutine shows the popup directly and does not pass through
        // OpenPopupFor.
        popupTargetIndex = idx;
        StartRoutine(WalkRoutine(targetItems[idx]));
      }
    } else {
      LetGo();
      OpenPopupFor(idx);
      // The lock lands later, so the drag script is still enabled when FinishTool below calls
      // StopHoldingItem, which does little more than silence a disabled tool.
      DisableMovementForAllItemsAfterTime(itemNeedsToBeDoneBeforeThisOne ? 0.4f : 0.05f);
      if (justOpensPopup) Show(buttonsHolder, true);
    }
  }
  if (opensPanel) {
    LetGo();
    if (LevelManager* lm = LevelManager::Current("HoldItemOverItem panel"); lm && lm->menuManager && itemPanel)
      lm->menuManager->ShowPopUpMenu(itemPanel.get());
    DisableMovementForAllItemsAfterTime(0.4f);
  }
  if (itemAnimatedWhenOverItem && !goesToAppropriatePositionAndAnimate) PlayState(anim.get(), animationName);
  if (needSpriteSetAndAnimationPlay && !opensPopup) SetSpriteForImageHolderAndPlayAnimation();
  eng::SceneObject* target = idx >= 0 && idx < static_cast<int>(targetItems.size()) ? targetItems[idx].get() : nullptr;
  if (needsWaitTime) {
    // The tool either plays its animation where it is, or is let go. With
    // graphicsDissappearWhenTargetReached it turns invisible and is kept from travelling back;
    // WaitRoutine undoes both.
    if (animateWhenJustDragIsTrue) {
      PlayState(anim.get(), "JustDragIsTrueAnimation");
    } else {
      LetGo();
      if (graphicsDissappearWhenTargetReached) {
        if (auto* g = GetComponent<eng::CanvasGroup>()) g->alpha = 0;
        if (ItemDragScript* d = drag()) d->returnToStartPosition = false;
      }
    }
    // Stops OnTriggerEnter2D from accepting a second drop and StopHoldingItem from bringing the
    // buttons back through case (d).
    alreadyWaiting = true;
    DisableMovementForAllItemsAfterTime(0.4f);
    StartRoutine(WaitRoutine(waitTime, idx));
  } else if (playFinishedItemUsingParticle && !opensPopup && target) {
    PlayParticleHolder(target);
  }
  // A waiting tool makes this sound at the end of its wait instead.
  if (!needsWaitTime && !justOpensPopup) PlayGameSound(spotDoneSound);
  if (CheckIfAllItemsAreFinished()) {
    // A popup or panel still on screen holds the finish back. If the tool has both, it is enough
    // that one of them is closed.
    const bool popupFree = itemPopup ? !Shown(itemPopup) : true;
    const bool panelFree = itemPanel ? !Shown(itemPanel) : true;
    if ((itemPopup && popupFree) || (itemPanel && panelFree) || (!itemPopup && !itemPanel)) FinishTool();
  }
}

// Returns true only for the call that did the counting, and callers play the tool's finishing
// sound on that. The flag is set after the level manager has been found, so a call made without
// one can be repeated later.
bool HoldItemOverItem::ReportCompletionOnce() {
  if (completionReported) return false;
  LevelManager* lm = LevelManager::Current("completion report");
  if (!lm) return false;
  completionReported = true;
  lm->ReportCompletionCounts();
  return true;
}

// Closes a tool whose spots are done. A main tool reports itself; a sub-tool first needs its
// siblings finished, then marks its spot on the parent, and the parent reports only when that was
// its last open spot.
void HoldItemOverItem::FinishTool() {
  StopHoldingItem();
  if (finishedUsingItemMarkHolder) PlayState(AnimatorOf(finishedUsingItemMarkHolder.get()), "ItemDoneAnimation");
  LevelManager* lm = LevelManager::levelManager.get();
  if (!subItem) {
    if (lm) lm->ActivateWaterInMouth();
    if (ReportCompletionOnce()) PlayGameSound(toolDoneSound);
  } else if (CheckIfAllSubitemsAreDone()) {
    HoldItemOverItem* parent = parentItem.get();
    if (parent) {
      // subItemIndex was filled by the CheckIfAllSubitemsAreDone call in the condition above, so
      // the two must stay in this order.
      if (subItemIndex >= 0 && subItemIndex < static_cast<int>(parent->itemsDone.size())) {
        parent->itemsDone[subItemIndex] = true;
      } else {
        eng::Log::Warning("HoldItemOverItem \"", name(), "\": the parent's spot is unknown; it is not marked");
      }
      if (parent->CheckIfAllItemsAreFinished()) {
        if (parent->finishedUsingItemMarkHolder)
          PlayState(AnimatorOf(parent->finishedUsingItemMarkHolder.get()), "ItemDoneAnimation");
        if (parent->ReportCompletionOnce()) PlayGameSound(toolDoneSound);
      }
    }
  }
  // Comes after the counts, so the phase check sees them updated. It also runs for a sub-tool
  // whose siblings are still unfinished.
  if (lm) lm->ReportCompletionPhaseCheck();
}

// An empty list counts as finished, so a sibling without spots does not hold back a group of
// sub-tools.
bool HoldItemOverItem::CheckIfAllItemsAreFinished() const {
  return std::all_of(itemsDone.begin(), itemsDone.end(), [](bool b) { return b; });
}

bool HoldItemOverItem::CheckIfAppropriatePanelIsOpened() const {
  return std::any_of(popupItems.begin(), popupItems.end(), [](const auto& p) { return p && p->activeInHierarchy(); });
}

// More than a query: it stores the parent's spot in subItemIndex and, when the whole group is
// finished, plays the success effect and shows the first child of the popup's button. Call it once
// per finished sub-tool, or the effect repeats.
bool HoldItemOverItem::CheckIfAllSubitemsAreDone() {
  HoldItemOverItem* parent = parentItem.get();
  if (!parent) {
    eng::Log::Warning("HoldItemOverItem \"", name(), "\": a sub-item without a parent tool");
    return false;
  }
  // The parent's spot as taken when its popup opened; the parent may have
  // left the spot since then.
  subItemIndex = parent->popupTargetIndex;
  // Used when the parent opened no popup by index. If its active spot is unknown as well, the
  // index stays negative and FinishTool logs a warning instead of marking.
  if (subItemIndex < 0) subItemIndex = IndexOf(parent->targetItems, parent->activeGameobject.get());
  if (eng::SceneObject* group = gameObject()->parent()) {
    for (auto& sibling : group->children())
      if (auto* h = sibling->GetComponent<HoldItemOverItem>(); h && !h->CheckIfAllItemsAreFinished()) return false;
  }
  if (LevelManager* lm = LevelManager::levelManager.get()) lm->PlaySuccessEffect();
  eng::SceneObject* group = gameObject()->parent();
  eng::SceneObject* above = group ? group->parent() : nullptr;
  eng::SceneObject* button = above ? above->FindChild("Button") : nullptr;
  if (button && button->childCount() > 0) button->GetChild(0)->SetActive(true);
  return true;
}

// Works on the spot last entered, so it needs activeGameobject. A spot without a TargetItem keeps
// its pictures but still plays its animation.
void HoldItemOverItem::SetSpriteForImageHolderAndPlayAnimation() {
  eng::SceneObject* target = activeGameobject.get();
  if (!target) {
    eng::Log::Warning("HoldItemOverItem \"", name(), "\": no spot to set a picture on");
    return;
  }
  if (auto* ti = target->GetComponent<TargetItem>()) {
    if (spriteThatNeedsToBeSet && ti->imageHolderForAnimatedSprite)
      ti->imageHolderForAnimatedSprite->SetSprite(spriteThatNeedsToBeSet.shared());
    if (spriteThatNeedsToBeSet2 && ti->imageHolderForAnimatedSprite2)
      ti->imageHolderForAnimatedSprite2->SetSprite(spriteThatNeedsToBeSet2.shared());
  }
  eng::Log::Info("picture set on ", target->name());
  // The state is named after the spot, so RottenTooth1 plays RottenTooth1Active. Renaming a spot
  // object breaks this and the name test below.
  if (eng::SceneObject* holder = target->FindChild("AnimationHolder")) PlayState(AnimatorOf(holder), target->name() + "Active");
  if ((target->name() == "RottenTooth1" || target->name() == "RottenTooth2") && target->childCount() > 0)
    StartRoutine(SortingLift(target->GetChild(0)));
}

// Raises the picture for two seconds with a canvas of its own, then resets and removes that
// canvas. The reference is tested again after the wait because the picture may have been destroyed
// meanwhile.
eng::Routine HoldItemOverItem::SortingLift(eng::Ref<eng::SceneObject> picture) {
  if (!picture) co_return;
  auto* canvas = picture->GetComponent<eng::Canvas>();
  if (!canvas) canvas = picture->AddComponent<eng::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = 10;
  eng::Ref<eng::Canvas> held(canvas);
  co_await eng::WaitSeconds(2.0f);
  if (!held) co_return;
  held->sortingOrder = 0;
  held->overrideSorting = false;
  TheEngine().Destroy(held.get());
}

// --- waits, locks, walks -----------------------------------------------------------------

void HoldItemOverItem::WaitForItemToFinishWorking(float time) {
  StartRoutine(WaitRoutine(time, IndexOf(targetItems, activeGameobject.get())));
}

eng::Routine HoldItemOverItem::WaitForItemToFinish(float time) {
  return WaitRoutine(time, IndexOf(targetItems, activeGameobject.get()));
}

// Ends a timed treatment: after the wait it marks the spot, restores what DropOn hid, and either
// completes the tool or sounds the finished spot. It does not go through FinishTool, so a change
// to how tools complete has to be made in both places.
eng::Routine HoldItemOverItem::WaitRoutine(float time, int idx) {
  Show(buttonsHolder, false);
  co_await eng::WaitSeconds(time);
  // The spot was taken at the drop: the tool may have left it since.
  eng::SceneObject* target = idx >= 0 && idx < static_cast<int>(targetItems.size()) ? targetItems[idx].get() : nullptr;
  if (needsWaitTime) {
    if (idx >= 0) MarkDone(idx);
    else eng::Log::Warning("HoldItemOverItem \"", name(), "\": the wait ended without a known spot; nothing marked");
    alreadyWaiting = false;
  }
  LevelManager* lm = LevelManager::levelManager.get();
  if (needsToShowClockAnimation) {
    if (lm) lm->PlayClockAnimation();
    co_await eng::WaitSeconds(3.9f);
  }
  if (graphicsDissappearWhenTargetReached) {
    if (auto* g = GetComponent<eng::CanvasGroup>()) g->alpha = 1;
    if (ItemDragScript* d = drag()) d->returnToStartPosition = true;
  }
  if ((fadeout || scale) && idx >= 0 && idx < static_cast<int>(fadeoutImages.size()) && fadeoutImages[idx])
    fadeoutImages[idx]->SetEnabled(false);
  // Fetched again because the clock wait above may have outlived the earlier pointer.
  lm = LevelManager::levelManager.get();
  const bool allDone = CheckIfAllItemsAreFinished();
  if (allDone) {
    if (ReportCompletionOnce()) PlayGameSound(toolDoneSound);
    if (lm) lm->ActivateWaterInMouth();
    StopHoldingItem();
    if (finishedUsingItemMarkHolder) PlayState(AnimatorOf(finishedUsingItemMarkHolder.get()), "ItemDoneAnimation");
    if (lm) lm->ReportCompletionPhaseCheck();
  } else if (target) {
    // Heard only while other spots remain; the last one gives way to the tool's finishing sound.
    PlayGameSound(spotDoneSound);
  }
  if (showAdditionalItem && additionalObjectHolder && additionalObjectHolder->childCount() > 0)
    PlayState(AnimatorOf(additionalObjectHolder->GetChild(0)), additionalObjectHolder->name() + "Hide");
  if (playFinishedItemUsingParticle && target) PlayParticleHolder(target);
  if (hideTargetGraphics && target) Show(eng::Ref<eng::SceneObject>(target->FindChild("AnimationHolder")), false);
  if (allDone && !graphicsDissappearWhenTargetReached) co_await eng::WaitSeconds(0.7f);
  if (thisItemMakesCharacterSad && !LevelManager::allItemsDone) PlayState(PatientAnimator(), "CharacterIdle");
  Show(buttonsHolder, true);
  // Lifts the lock that DropOn scheduled, so a new early exit above would leave the tools locked
  // and the buttons hidden. The waits here must also outlast the 0.4 second lock delay, or the
  // lock would land after this call and stay.
  EnableMovementForAllItems();
}

// Each lock routine awaits one kind of wait: clang 14 crashes at -O2 splitting a
// coroutine whose branches await different kinds.
void HoldItemOverItem::DisableMovementForAllItemsAfterTime(float time) {
  // Zero means the next frame, not at once, so the rest of the current frame still finds the drag
  // scripts enabled.
  StartRoutine(time <= 0 ? LockNextFrame() : LockAfter(time));
}

eng::Routine HoldItemOverItem::LockNextFrame() {
  co_await eng::NextFrame();
  DisableMovementForAllItems();
}

eng::Routine HoldItemOverItem::LockAfter(float time) {
  co_await eng::WaitSeconds(time);
  DisableMovementForAllItems();
}

// Locks this tool and its siblings, the level's outer items and the side tools by disabling their
// drag scripts. Without a level manager only the siblings are locked.
void HoldItemOverItem::DisableMovementForAllItems() {
  if (eng::SceneObject* group = gameObject()->parent())
    for (auto& sibling : group->children())
      if (auto* d = sibling->GetComponent<ItemDragScript>()) d->SetEnabled(false);
  LevelManager* lm = LevelManager::levelManager.get();
  if (!lm) return;
  for (auto& item : lm->outerItems)
    if (item)
      if (auto* d = item->GetComponent<ItemDragScript>()) d->SetEnabled(false);
  if (lm->sidetoolsHolder)
    for (auto& child : lm->sidetoolsHolder->children())
      if (auto* d = child->GetComponent<ItemDragScript>()) d->SetEnabled(false);
}

// Frees the same three groups. Siblings and outer items are also sent back to their start
// positions; side tools are only enabled.
void HoldItemOverItem::EnableMovementForAllItems() {
  auto free = [](eng::SceneObject* obj) {
    auto* d = obj ? obj->GetComponent<ItemDragScript>() : nullptr;
    if (!d || obj->GetComponent<VideoItem>()) return;  // a video-locked tool stays locked
    d->SetEnabled(true);
    d->returningToStartPosition = true;
  };
  if (eng::SceneObject* group = gameObject()->parent())
    for (auto& sibling : group->children()) free(sibling.get());
  LevelManager* lm = LevelManager::levelManager.get();
  if (!lm) return;
  for (auto& item : lm->outerItems) free(item.get());
  if (lm->sidetoolsHolder)
    for (auto& child : lm->sidetoolsHolder->children())
      if (auto* d = child->GetComponent<ItemDragScript>()) d->SetEnabled(true);
}

// The time argument is not used; WalkRoutine sets the pace itself.
void HoldItemOverItem::GoToPositionAndAnimate(eng::SceneObject* targetPosition, float) {
  StartRoutine(WalkRoutine(targetPosition));
}

// Moves the tool to the spot by itself, plays its animation there, then opens the popup and frees
// the tools. If the spot is destroyed on the way, the loop ends and the clean-up below still runs.
eng::Routine HoldItemOverItem::WalkRoutine(eng::Ref<eng::SceneObject> target) {
  Show(buttonsHolder, false);
  DisableMovementForAllItemsAfterTime(0);
  if (ItemDragScript* d = drag()) {
    // Keeps the drag script from pulling the tool back during the walk, and keeps case (e) in
    // StopHoldingItem false; restored after the loop.
    d->returnToStartPosition = false;
    d->isHoldingItem = true;
  }
  eng::SceneObject* self = gameObject();
  while (target) {
    eng::Vec3 p3 = self->localPosition();
    eng::Vec2 p{p3.x, p3.y};
    eng::Vec3 parentPos = self->parent() ? self->parent()->localPosition() : eng::Vec3{};
    // Turns the spot's position into the tool's own local space by taking off the parent's offset:
    // a spot at x 300 with the parent at 100 gives 200. This holds while the spot and the tool's
    // parent share one parent and the tool's parent is neither scaled nor rotated.
    eng::Vec2 q{target->localPosition().x - parentPos.x, target->localPosition().y - parentPos.y};
    if (eng::Vec2::Distance(p, q) > 10) {
      eng::Vec2 step = q - p;
      float len = step.Length();
      // Caps one step at 1600 units. From 2000 away the tool moves 1600, then the remaining 400
      // after 0.02 seconds, and is then within 10 units and set exactly on the spot.
      if (len > 1600) step = step * (1600 / len);
      self->SetLocalPosition({p.x + step.x, p.y + step.y, 0});
      co_await eng::WaitSeconds(0.02f);
      continue;
    }
    self->SetLocalPosition({q.x, q.y, 0});
    if (LevelManager* lm = LevelManager::levelManager.get()) lm->DeactivateInnerItemsMovement();
    if (itemAnimatedWhenOverItem) PlayState(anim.get(), animationName);
    co_await eng::WaitSeconds(2.0f);
    break;
  }
  PlayState(anim.get(), self->name() + "Idle");
  if (ItemDragScript* d = drag()) {
    d->isHoldingItem = false;
    d->returnToStartPosition = true;
  }
  if (opensPopup) {
    if (LevelManager* lm = LevelManager::Current("walk"); lm && lm->menuManager && itemPopup)
      lm->menuManager->ShowPopUpMenu(itemPopup.get());
    // This lock lands on the next frame, after the EnableMovementForAllItems call at the end. The
    // tools are therefore sent home first and then stay locked behind the popup.
    DisableMovementForAllItemsAfterTime(0);
    if (justOpensPopup) Show(buttonsHolder, true);
  }
  for (size_t i = 0; i < indicatorImagesObjects.size(); ++i)
    if (!IsDone(static_cast<int>(i))) Show(indicatorImagesObjects[i], false);
  EnableMovementForAllItems();
}

void HoldItemOverItem::Reflect(eng::TypeBuilder<HoldItemOverItem>& t) {
  using H = HoldItemOverItem;
  // Only settings are registered. The per-spot lists and the flags of a running wait or report are
  // left out, because SetItemAwake and the handlers build them during play.
  t.Field("allTargetItems", &H::allTargetItems)
      .Field("targetItemsCountMin", &H::targetItemsCountMin)
      .Field("targetItemsCountMax", &H::targetItemsCountMax)
      .Field("progressTime", &H::progressTime)
      .Field("itemsProgressSpeed", &H::itemsProgressSpeed)
      .Field("rub", &H::rub)
      .Field("justDragToAppropriatePlace", &H::justDragToAppropriatePlace)
      .Field("allIndicatorImagesObjectHolders", &H::allIndicatorImagesObjectHolders)
      .Field("fadeout", &H::fadeout)
      .Field("scale", &H::scale)
      .Field("allFadeoutImages", &H::allFadeoutImages)
      .Field("anim", &H::anim)
      .Field("itemAnimatedWhenOverItem", &H::itemAnimatedWhenOverItem)
      .Field("animationName", &H::animationName)
      .Field("itemParticlePlayWhenOverItem", &H::itemParticlePlayWhenOverItem)
      .Field("itemParticlePlayWhenGrabed", &H::itemParticlePlayWhenGrabed)
      .Field("playAnimationWhenGrabbed", &H::playAnimationWhenGrabbed)
      .Field("grabbedAnimationName", &H::grabbedAnimationName)
      .Field("playFinishedItemUsingParticle", &H::playFinishedItemUsingParticle)
      .Field("hideTargetGraphics", &H::hideTargetGraphics)
      .Field("buttonsHolder", &H::buttonsHolder)
      .Field("thisItemMakesCharacterSad", &H::thisItemMakesCharacterSad)
      .Field("showAdditionalItem", &H::showAdditionalItem)
      .Field("additionalObjectHolder", &H::additionalObjectHolder)
      .Field("opensPopup", &H::opensPopup)
      .Field("itemPopup", &H::itemPopup)
      .Field("opensAppropriatePanel", &H::opensAppropriatePanel)
      .Field("popupItems", &H::popupItems)
      .Field("justOpensPopup", &H::justOpensPopup)
      .Field("thisItemOpensMiniGame", &H::thisItemOpensMiniGame)
      .Field("opensPanel", &H::opensPanel)
      .Field("itemPanel", &H::itemPanel)
      .Field("goesToAppropriatePositionAndAnimate", &H::goesToAppropriatePositionAndAnimate)
      .Field("needsWaitTime", &H::needsWaitTime)
      .Field("waitTime", &H::waitTime)
      .Field("animateWhenJustDragIsTrue", &H::animateWhenJustDragIsTrue)
      .Field("graphicsDissappearWhenTargetReached", &H::graphicsDissappearWhenTargetReached)
      .Field("needsToShowClockAnimation", &H::needsToShowClockAnimation)
      .Field("needSpriteSetAndAnimationPlay", &H::needSpriteSetAndAnimationPlay)
      .Field("spriteThatNeedsToBeSet", &H::spriteThatNeedsToBeSet)
      .Field("spriteThatNeedsToBeSet2", &H::spriteThatNeedsToBeSet2)
      .Field("subItem", &H::subItem)
      .Field("parentItem", &H::parentItem)
      .Field("itemDependsOnThisItem", &H::itemDependsOnThisItem)
      .Field("itemThatDependsOnThisItem", &H::itemThatDependsOnThisItem)
      .Field("itemNeedsToBeDoneBeforeThisOne", &H::itemNeedsToBeDoneBeforeThisOne)
      .Field("itemThatNeedToBeDone", &H::itemThatNeedToBeDone)
      .Field("swapItemGraphics", &H::swapItemGraphics)
      .Field("activeItemGraphicsHolder", &H::activeItemGraphicsHolder)
      .Field("inactiveItemGraphicsHoler", &H::inactiveItemGraphicsHoler)
      .Field("finishedUsingItemMarkHolder", &H::finishedUsingItemMarkHolder)
      .Field("workSound", &H::workSound)
      .Field("workSoundInterval", &H::workSoundInterval)
      .Field("workSoundLoops", &H::workSoundLoops)
      .Field("spotDoneSound", &H::spotDoneSound)
      .Field("toolDoneSound", &H::toolDoneSound)
      .Method("SetItemAwake", &H::SetItemAwake)
      .Method("StopHoldingItem", &H::StopHoldingItem)
      .Method("SetSpriteForImageHolderAndPlayAnimation", &H::SetSpriteForImageHolderAndPlayAnimation)
      .Method("WaitForItemToFinishWorking", &H::WaitForItemToFinishWorking)
      .Method("DisableMovementForAllItemsAfterTime", &H::DisableMovementForAllItemsAfterTime)
      .Method("EnableMovementForAllItems", &H::EnableMovementForAllItems);
}

}  // namespace hc
