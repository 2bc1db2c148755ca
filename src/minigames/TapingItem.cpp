/*
 * Turns a dragged tool into a tapping tool for a random set of spots. SetItemAwake() has to run
 * first: it draws the spots and fills parallel lists in which one index stands for the same spot.
 * A press is then a grab, until Arrive() has brought the tool onto a spot and set readyForTapping;
 * from there a press is a tap. TapRoutine() counts the taps, marks the spot done and reports when
 * none is left. Arrive() freezes the tools and TapRoutine() unfreezes them after the last tap on a
 * spot, so the two have to stay paired.
 */
#include "minigames/TapingItem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "minigames/MiniGameReport.h"
#include "minigames/ToolFreeze.h"
#include "treatment/GameSound.h"
#include "treatment/ItemDragScript.h"
#include "treatment/LevelManager.h"
#include "treatment/SceneUtil.h"

namespace hc {
namespace {

constexpr float kTapSeconds = 0.7f;
// With the wait of 0.02 s this gives a top speed of about 0.2 / 0.02 = 10 world units per second.
constexpr float kApproachStep = 0.2f;     // world units per step
constexpr float kApproachSeconds = 0.02f;
// The approach ends this close to the spot (world units; a canvas unit is
// 0.01 of them on the play scene's camera canvas).
constexpr float kArrived = 0.02f;

eng::Animator* PatientAnimator() {
  LevelManager* lm = LevelManager::levelManager.get();
  return lm ? lm->characterAnimator.get() : nullptr;
}

eng::Animator* CheckIcon(const eng::Ref<eng::SceneObject>& holder) {
  return holder && holder->childCount() > 0 ? AnimatorOf(holder->GetChild(0)) : nullptr;
}

}  // namespace

ItemDragScript* TapingItem::drag() const { return GetComponent<ItemDragScript>(); }

// --- set-up ---------------------------------------------------------------------

void TapingItem::SetItemAwake() {
  // The draw uses up allTargetItems: drawn spots move to targetItems and the rest are destroyed,
  // so a second call could not offer the full choice again.
  int n = targetItemsCountMin;
  if (targetItemsCountMin != targetItemsCountMax) n = eng::Random::Range(targetItemsCountMin, targetItemsCountMax);
  // Every candidate's marker is hidden now, because ShowMarkers() later reaches the drawn ones
  // only.
  for (auto& m : allIndicatorImagesObjectHolders) Show(m, false);
  tapsOnItem = 0;
  canTap = true;
  readyForTapping = false;
  itemsDone.clear();
  targetIndices.clear();
  targetItems.clear();
  indicatorImagesObjects.clear();
  // Without this limit the draw below would go on after the candidates have run out.
  if (n > static_cast<int>(allTargetItems.size())) {
    eng::Log::Error("TapingItem \"", name(), "\": asks for ", n, " spots but has ", allTargetItems.size(), "; using those");
    n = static_cast<int>(allTargetItems.size());
  }
  for (int i = 0; i < n; ++i) {
    // An index into the list as it is now, not as the scene gave it. With A, B, C a draw of 1
    // takes B and leaves A, C; a second draw of 1 then takes C. The markers are removed at the
    // same index, which keeps both lists in step, and targetIndices holds 1, 1.
    const int r = eng::Random::Range(0, static_cast<int>(allTargetItems.size()));
    targetItems.push_back(allTargetItems[r]);
    allTargetItems.erase(allTargetItems.begin() + r);
    targetIndices.push_back(r);
    if (!allIndicatorImagesObjectHolders.empty()) {
      if (r < static_cast<int>(allIndicatorImagesObjectHolders.size())) {
        indicatorImagesObjects.push_back(allIndicatorImagesObjectHolders[r]);
        allIndicatorImagesObjectHolders.erase(allIndicatorImagesObjectHolders.begin() + r);
      } else {
        eng::Log::Error("TapingItem \"", name(), "\": no marker for candidate ", r);
        // The empty slot keeps later markers at the same index as their spots.
        indicatorImagesObjects.emplace_back();
      }
    }
    itemsDone.push_back(false);
  }
  // Spots not drawn leave the patient.
  for (auto& t : allTargetItems)
    if (t) eng::Engine::Current()->Destroy(t.get());
  if (swapItemGraphics) ShowRestingGraphics();
}

void TapingItem::ShowRestingGraphics() {
  Show(activeItemGraphicsHolder, false);
  Show(inactiveItemGraphicsHoler, true);
}

bool TapingItem::CheckIfAllItemsAreFinished() const {
  // True for an empty list as well, so a tool that drew no spots counts as finished and
  // OnPointerDown() ignores a grab.
  return std::all_of(itemsDone.begin(), itemsDone.end(), [](bool b) { return b; });
}

void TapingItem::ShowMarkers(bool onlyNotDone, bool shown) {
  // With onlyNotDone set, markers of finished spots are left as they are; otherwise the call
  // reaches all drawn ones.
  for (size_t i = 0; i < indicatorImagesObjects.size(); ++i) {
    if (onlyNotDone && i < itemsDone.size() && itemsDone[i]) continue;
    Show(indicatorImagesObjects[i], shown);
  }
}

void TapingItem::SetPatientCalm() {
  // Once the whole level is done the patient's animation is left alone.
  if (thisItemMakesCharacterSad && !LevelManager::allItemsDone) PlayState(PatientAnimator(), "CharacterIdle");
}

void TapingItem::HideHints() {
  Show(tutorialObjectHolder, false);
  Show(buttonsHolder, true);
  SetPatientCalm();
}

void TapingItem::ShowHintCard() {
  // Numbers each showing of the card, so that a delayed hide can tell whether the card it was
  // started for is still the latest.
  ++hintCardShows_;
  Show(tutorialObjectHolder, true);
}

eng::Routine TapingItem::HideHintCardLater(int shownAs) {
  co_await eng::WaitSeconds(1.0f);
  // If the timer was started at showing 3 and a new grab has made it 4, the card belongs to that
  // grab and stays.
  if (hintCardShows_ == shownAs) Show(tutorialObjectHolder, false);
}

// --- grab and release --------------------------------------------------------------

void TapingItem::OnPointerDown(eng::PointerEventData&) {
  if (readyForTapping) {
    // canTap is off while a tap plays, so presses that come too fast are dropped and not queued.
    if (canTap && itemAnimatedWhenOverItem) StartRoutine(TapRoutine());
    return;
  }
  ItemDragScript* d = drag();
  // A finished, disabled or still approaching tool shows no hints when pressed.
  if (arriving_ || !d || !d->enabled() || CheckIfAllItemsAreFinished()) return;
  ShowMarkers(true, true);
  Show(buttonsHolder, false);
  if (tutorialImageHolder && thisItemTutorialImage) tutorialImageHolder->SetSprite(thisItemTutorialImage.shared());
  ShowHintCard();
  PlayState(CheckIcon(tutorialCheckImageObjectHolder), "CheckIconInvis");
  if (thisItemMakesCharacterSad && !LevelManager::allItemsDone) PlayState(PatientAnimator(), "CharacterSad");
  if (!targetItems.empty() && targetItems[0]) {
    // Re-attached to its own parent, the spots' group is drawn above its siblings.
    if (eng::SceneObject* group = targetItems[0]->parent(); group && group->parent()) group->SetParent(group->parent(), true);
  }
  if (swapItemGraphics) {
    Show(activeItemGraphicsHolder, true);
    Show(inactiveItemGraphicsHoler, false);
  }
}

void TapingItem::OnPointerUp(eng::PointerEventData&) {
  ItemDragScript* d = drag();
  // Lifting the finger after a tap or during the approach must not hide the card or bring the
  // buttons back; here just the end of a plain drag does that.
  if (readyForTapping || arriving_ || !d || !d->enabled()) return;
  ShowMarkers(false, false);
  HideHints();
}

// --- onto a spot ---------------------------------------------------------------------

void TapingItem::OnTriggerEnter2D(eng::Collider2D& other) {
  ItemDragScript* d = drag();
  if (readyForTapping || arriving_ || !d || !d->isHoldingItem) return;
  const int idx = IndexOf(targetItems, other.gameObject());
  if (idx < 0 || itemsDone[idx]) return;  // a taped spot ignores the tool
  GoToPositionAndAnimate(other.gameObject());
}

void TapingItem::GoToPositionAndAnimate(eng::SceneObject* spot) {
  if (readyForTapping || arriving_ || !spot) return;
  // Remembered for TapRoutine(), which marks this spot as done after the last tap.
  activeGameobject = spot;
  ShowMarkers(false, false);
  Show(tappingAnimationHolder, true);
  // Set before the routine starts, so that touching a second spot on the way cannot start another
  // approach.
  arriving_ = true;
  StartRoutine(Arrive(spot));
}

// The spot is held as a Ref in the coroutine's own frame and tested again after each wait, because
// it may be destroyed during the approach.
eng::Routine TapingItem::Arrive(eng::Ref<eng::SceneObject> spot) {
  Show(buttonsHolder, false);
  ShowHintCard();
  ToolFreeze::FreezeAll(gameObject()->parent());
  if (ItemDragScript* d = drag()) {
    d->returnToStartPosition = false;
    d->isHoldingItem = true;
  }
  eng::SceneObject* self = gameObject();
  while (spot) {
    eng::Vec3 p = self->position();
    eng::Vec3 q = spot->position();
    eng::Vec2 d{q.x - p.x, q.y - p.y};
    const float dist = d.Length();
    if (dist <= kArrived) break;
    // From 0.5 units away the distance goes 0.3, 0.1, 0: the last step is shorter than the cap and
    // lands on the spot.
    if (dist > kApproachStep) d = d * (kApproachStep / dist);
    self->SetPosition({p.x + d.x, p.y + d.y, p.z});
    co_await eng::WaitSeconds(kApproachSeconds);
  }
  // Cleared ahead of both ways out; if it stayed set, the tool could not be grabbed again.
  arriving_ = false;
  if (!spot) {
    eng::Log::Warning("TapingItem \"", name(), "\": its spot went away on the way; the tool goes home");
    HideHints();
    ToolFreeze::UnfreezeAll(gameObject()->parent());
    co_return;
  }
  if (ObjectAnimateWhenTargetReached)
    if (eng::SceneObject* holder = spot->FindChild("AnimationHolder")) PlayState(AnimatorOf(holder), spot->name() + "Active");
  readyForTapping = true;
  canTap = true;
  tapsOnItem = 0;
  eng::Vec3 q = spot->position();
  // Takes up the gap of up to kArrived that the loop leaves, keeping the tool's own depth.
  self->SetPosition({q.x, q.y, self->position().z});
  if (setItemScaleWhenTargetReached) self->SetLocalScale(itemReachedScale);
  if (self->childCount() > 1) self->GetChild(1)->SetActive(true);
  if (LevelManager* lm = LevelManager::levelManager.get()) lm->DeactivateInnerItemsMovement();
}

// --- tapping -------------------------------------------------------------------------

eng::Routine TapingItem::TapRoutine() {
  canTap = false;
  // Judged before the count goes up: with tapsNeeded 3 the counts 0 and 1 play the normal tap and
  // 2 plays the final one. With tapsNeeded 1 the first tap is already the last.
  const bool last = tapsOnItem >= tapsNeeded - 1;
  PlayState(anim.get(), last ? gameObject()->name() + "TapingFinal" : animationName);
  Show(tappingAnimationHolder, false);
  PlayGameSound(itemSound);
  co_await eng::WaitSeconds(kTapSeconds);

  tapsOnItem += 1;
  // canTap comes back on here only while taps are still owed, so no extra tap can start as the
  // spot is being finished.
  if (tapsOnItem < tapsNeeded) {
    canTap = true;
    Show(tappingAnimationHolder, true);
    co_return;
  }

  // The spot is taped.
  eng::Ref<eng::SceneObject> spot = activeGameobject;
  const int idx = IndexOf(targetItems, spot.get());
  // A direct call may have named an object that is not among the drawn spots; then nothing is
  // marked.
  if (idx >= 0) itemsDone[idx] = true;
  PlayState(anim.get(), gameObject()->name() + "Idle");
  if (ItemDragScript* d = drag()) {
    d->isHoldingItem = false;
    d->returnToStartPosition = true;
  }
  ShowMarkers(true, false);
  PlayGameSound(spotDoneSound);
  if (CheckIfAllItemsAreFinished()) {
    PlayState(CheckIcon(tutorialCheckImageObjectHolder), "CheckIconVisible");
    // The flag is set only when Complete() returns true, and the sound and the Done() report
    // depend on the same result.
    if (!completionReported && MiniGameReport::Complete(true)) {
      completionReported = true;
      PlayGameSound(toolDoneSound);
      MiniGameReport::Done(*this);
    }
    PlayState(CheckIcon(tutorialCheckImageObjectHolder), "CheckIconFinished");
    // The card stays a moment, so the check is seen.
    Show(buttonsHolder, true);
    SetPatientCalm();
    // Passes the current showing number, so a card shown again within the second is not hidden by
    // this timer.
    StartRoutine(HideHintCardLater(hintCardShows_));
  } else {
    // More spots to tape: ready for the next one once home.
    tapsOnItem = 0;
    canTap = true;
    Show(tappingAnimationHolder, false);
    HideHints();
  }
  // Cleared before the waits below, so that a press during them is no longer taken as a tap on the
  // finished spot.
  readyForTapping = false;
  if (hideTargetGraphics && spot) {
    // The tools stay frozen through this second too, since the unfreeze comes after it. The spot
    // is tested again afterwards because it may have gone meanwhile.
    co_await eng::WaitSeconds(1.0f);
    if (spot)
      if (eng::SceneObject* holder = spot->FindChild("AnimationHolder")) holder->SetActive(false);
  }
  if (playFinishedItemUsingParticle && spot) PlayParticleHolder(spot.get());
  ToolFreeze::UnfreezeAll(gameObject()->parent());
  // Counterpart of DeactivateInnerItemsMovement() in Arrive().
  if (LevelManager* lm = LevelManager::levelManager.get()) lm->ActivateInnerItemsMovement();
}

void TapingItem::Reflect(eng::TypeBuilder<TapingItem>& t) {
  using T = TapingItem;
  t.Field("allTargetItems", &T::allTargetItems)
      .Field("targetItemsCountMin", &T::targetItemsCountMin)
      .Field("targetItemsCountMax", &T::targetItemsCountMax)
      .Field("allIndicatorImagesObjectHolders", &T::allIndicatorImagesObjectHolders)
      .Field("tapsNeeded", &T::tapsNeeded)
      .Field("tutorialObjectHolder", &T::tutorialObjectHolder)
      .Field("buttonsHolder", &T::buttonsHolder)
      .Field("tutorialImageHolder", &T::tutorialImageHolder)
      .Field("thisItemTutorialImage", &T::thisItemTutorialImage)
      .Field("tutorialCheckImageObjectHolder", &T::tutorialCheckImageObjectHolder)
      .Field("thisItemMakesCharacterSad", &T::thisItemMakesCharacterSad)
      .Field("itemAnimatedWhenOverItem", &T::itemAnimatedWhenOverItem)
      .Field("anim", &T::anim)
      .Field("animationName", &T::animationName)
      .Field("playFinishedItemUsingParticle", &T::playFinishedItemUsingParticle)
      .Field("ObjectAnimateWhenTargetReached", &T::ObjectAnimateWhenTargetReached)
      .Field("hideTargetGraphics", &T::hideTargetGraphics)
      .Field("swapItemGraphics", &T::swapItemGraphics)
      .Field("activeItemGraphicsHolder", &T::activeItemGraphicsHolder)
      .Field("inactiveItemGraphicsHoler", &T::inactiveItemGraphicsHoler)
      .Field("setItemScaleWhenTargetReached", &T::setItemScaleWhenTargetReached)
      .Field("itemReachedScale", &T::itemReachedScale)
      .Field("itemSound", &T::itemSound)
      .Field("spotDoneSound", &T::spotDoneSound)
      .Field("toolDoneSound", &T::toolDoneSound)
      .Field("tappingAnimationHolder", &T::tappingAnimationHolder)
      .Method("SetItemAwake", &T::SetItemAwake)
      .Method("GoToPositionAndAnimate", &T::GoToPositionAndAnimate);
}

}  // namespace hc
