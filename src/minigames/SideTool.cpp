/*
 * Runs a tool's whole job as one coroutine, Work(), started by a held contact with `target` or by
 * a direct call. It freezes the tools, flies to the spot in fixed time steps, plays the animations
 * for a set time, steps home through ItemDragScript and unfreezes once no popup is open. doingWork
 * covers the job up to the arrival home and blocks a second start. What is hidden or frozen at the
 * beginning is restored at the end, so an early exit added in between would have to restore it
 * too.
 */
#include "minigames/SideTool.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/physics/BoxCollider2D.h"
#include "minigames/MiniGameReport.h"
#include "minigames/ToolFreeze.h"
#include "treatment/GameSound.h"
#include "treatment/ItemDragScript.h"
#include "treatment/LevelManager.h"
#include "treatment/MenuManager.h"
#include "treatment/SceneUtil.h"

namespace hc {
namespace {

constexpr float kStep = 0.02f;  // seconds between flight steps

// Without a level manager or a menu manager no popup counts as open, so Work() does not wait for
// one.
bool PopupOpen() {
  LevelManager* lm = LevelManager::levelManager.get();
  MenuManager* menus = lm ? lm->menuManager.get() : nullptr;
  return menus && (menus->popupOpened || menus->popupFullyOpened);
}

}  // namespace

ItemDragScript* SideTool::drag() const { return GetComponent<ItemDragScript>(); }

void SideTool::Awake() {
  doingWork = false;
  Show(indicator, false);
  if (ItemDragScript* d = drag()) d->ItemDragAwake();
}

void SideTool::OnPointerDown(eng::PointerEventData&) {
  ItemDragScript* d = drag();
  if (!doingWork && d && d->enabled()) Show(indicator, true);
}

void SideTool::OnPointerUp(eng::PointerEventData&) { Show(indicator, false); }

void SideTool::OnTriggerEnter2D(eng::Collider2D& other) {
  ItemDragScript* d = drag();
  if (doingWork || !d || !d->isHoldingItem || !target || other.gameObject() != target.get()) return;
  GoToPositionAndAnimate(target.get());
}

void SideTool::GoToPositionAndAnimate(eng::SceneObject* spot) {
  if (doingWork) return;
  if (!spot) {
    eng::Log::Warning("SideTool \"", name(), "\": no spot to work on");
    return;
  }
  StartRoutine(Work(spot));
}

bool SideTool::ItemsHolderIsSafeToHide() const {
  if (!itemsHolder) return false;
  if (!gameObject()->IsChildOf(itemsHolder.get())) return true;
  eng::Log::Warning("SideTool \"", name(), "\": its itemsHolder contains the tool itself; it is not hidden");
  return false;
}

void SideTool::DisableMovementForAllItemsAfterTime(float time) {
  // Zero freezes within this call, with no routine in between, so Work() has the tools frozen
  // before its first wait.
  if (time <= 0) ToolFreeze::FreezeAll(gameObject()->parent());
  else StartRoutine(FreezeAfter(time));
}

eng::Routine SideTool::FreezeAfter(float time) {
  co_await eng::WaitSeconds(time);
  ToolFreeze::FreezeAll(gameObject()->parent());
}

void SideTool::EnableMovementForAllItems() { ToolFreeze::UnfreezeAll(gameObject()->parent()); }

eng::Routine SideTool::Work(eng::Ref<eng::SceneObject> spot) {
  // 1. Working: nothing else can be picked up.
  doingWork = true;
  Show(indicator, false);
  Show(buttonsHolder, false);
  DisableMovementForAllItemsAfterTime(0);
  co_await eng::WaitEndOfFrame();

  // 2. The tool holds itself from here on.
  const bool hideItems = ItemsHolderIsSafeToHide();
  if (hideItems) Show(itemsHolder, false);
  if (ItemDragScript* d = drag()) {
    d->returnToStartPosition = false;
    d->isHoldingItem = true;
  }
  if (spot && gameObject()->name() == "WaterRemovalTool")
    if (auto* box = spot->GetComponent<eng::BoxCollider2D>()) box->SetEnabled(false);  // the water goes once

  // 3. Fly onto the spot (the goal is taken in the tool's own parent space, so
  // a spot deep inside the patient is reached as well as a sibling).
  eng::SceneObject* self = gameObject();
  // At the default 1600 units per second a step is 1600 * 0.02 = 32 units. The lower bound of 1
  // keeps a zero or negative speed from stalling the flight or turning it away from the spot.
  const float maxStep = std::max(flySpeed, 1.0f) * kStep;
  while (spot) {
    // Worked out anew for each step, so a spot that moves during the flight is still reached.
    eng::Vec3 goal3 = self->parent() ? self->parent()->InverseTransformPoint(spot->position()) : spot->position();
    eng::Vec2 goal{goal3.x + workOffset.x, goal3.y + workOffset.y};
    eng::Vec3 p = self->localPosition();
    eng::Vec2 d{goal.x - p.x, goal.y - p.y};
    const float dist = d.Length();
    if (dist <= 10) {
      self->SetLocalPosition({goal.x, goal.y, 0});
      break;
    }
    // The cap shortens a long step but keeps its direction. From 100 units away the distance left
    // goes 68, 36, 4, and the last 4 fall under the limit of 10 and are snapped.
    if (dist > maxStep) d = d * (maxStep / dist);
    self->SetLocalPosition({p.x + d.x, p.y + d.y, 0});
    co_await eng::WaitSeconds(kStep);
  }

  // 4. Work there.
  if (LevelManager* lm = LevelManager::levelManager.get()) lm->DeactivateInnerItemsMovement();
  PlayState(anim.get(), self->name() + "Active");
  // State names are built from object names: a target named "Mouth" needs a state "MouthActive" on
  // its first child.
  if (playTargetAnimation && spot && spot->childCount() > 0)
    PlayState(AnimatorOf(spot->GetChild(0)), spot->name() + "Active");
  PlayGameSound(soundName);
  // This length is scene data and is not measured from the animation, so the two have to be kept
  // in step by hand.
  co_await eng::WaitSeconds(activeAnimationLength);

  // 5. Done there: fly home. The tool brings itself home, frozen or not, so a
  // popup that opens or closes meanwhile cannot leave it on the patient.
  PlayState(anim.get(), self->name() + "Idle");
  ItemDragScript* d = drag();
  // Ends the hold taken in step 2 and marks the way home before the first StepHome() call.
  if (d) {
    d->isHoldingItem = false;
    d->returnToStartPosition = true;
    d->returningToStartPosition = true;
  }
  Show(buttonsHolder, true);
  // Uses the decision made before the flight, so that just a group hidden by this run is shown
  // again.
  if (hideItems) Show(itemsHolder, true);
  co_await eng::WaitEndOfFrame();
  while ((d = drag()) && !d->StepHome(eng::Time::deltaTime())) co_await eng::NextFrame();
  // The loop ends when StepHome() returns true or the drag component is gone, hence the null test.
  if (d) d->returningToStartPosition = false;

  // 6. Free again; a popup still open keeps its own lock until it closes.
  doingWork = false;
  // Reported as soon as the tool is home, without waiting for an open popup to close.
  MiniGameReport::Done(*this);
  while (PopupOpen()) co_await eng::NextFrame();
  EnableMovementForAllItems();
}

void SideTool::Reflect(eng::TypeBuilder<SideTool>& t) {
  t.Field("buttonsHolder", &SideTool::buttonsHolder)
      .Field("anim", &SideTool::anim)
      .Field("activeAnimationLength", &SideTool::activeAnimationLength)
      .Field("itemsHolder", &SideTool::itemsHolder)
      .Field("target", &SideTool::target)
      .Field("indicator", &SideTool::indicator)
      .Field("soundName", &SideTool::soundName)
      .Field("playTargetAnimation", &SideTool::playTargetAnimation)
      .Field("flySpeed", &SideTool::flySpeed)
      .Field("workOffset", &SideTool::workOffset)
      .Method("GoToPositionAndAnimate", &SideTool::GoToPositionAndAnimate)
      .Method("EnableMovementForAllItems", &SideTool::EnableMovementForAllItems)
      .Method("DisableMovementForAllItemsAfterTime", &SideTool::DisableMovementForAllItemsAfterTime);
}

}  // namespace hc
