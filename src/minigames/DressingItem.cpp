/*
 * Turns a tool's drop into the end of a treatment. A trigger contact must pass the place name and
 * PutOnBy, then CheckIfLastTwoItemsAreFinished; success starts EndTreatment, while failure blinks
 * the unfinished tools until the contact ends. Awake reaches the patient's animator through the
 * LevelManager, so both must exist by then.
 */
#include "minigames/DressingItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "minigames/MiniGameReport.h"
#include "treatment/GameSound.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/ItemDragScript.h"
#include "treatment/LevelManager.h"
#include "treatment/SceneUtil.h"

namespace hc {
namespace {

constexpr const char* kPlace = "DressingPlace";

// A held tool names its own animator, which may sit on another object; other tools are searched
// for one.
eng::Animator* ToolAnimator(eng::SceneObject* item) {
  if (auto* hold = item->GetComponent<HoldItemOverItem>()) return hold->anim.get();
  return AnimatorOf(item);
}

// Asks the held-tool component first, then the taping hooks. An item with neither sets `known` to
// false and counts as finished, so it cannot block the dressing.
bool Finished(eng::SceneObject* item, bool& known) {
  known = true;
  if (auto* hold = item->GetComponent<HoldItemOverItem>()) return hold->CheckIfAllItemsAreFinished();
  if (auto* taping = item->GetComponent<TapingToolHooks>()) return taping->CheckIfAllItemsAreFinished();
  known = false;
  return true;
}

}  // namespace

void DressingItem::Awake() {
  alreadyDressed = false;
  LevelManager* lm = LevelManager::levelManager.get();
  eng::SceneObject* holder = lm ? lm->characterHolder.get() : nullptr;
  eng::SceneObject* patient = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
  // The animator is looked for two levels down: the holder's first child is the patient, and that
  // child's own first child is searched.
  characterAnimator = patient && patient->childCount() > 0 ? AnimatorOf(patient->GetChild(0)) : nullptr;
  if (!characterAnimator && lm) eng::Log::Warning("DressingItem \"", name(), "\": no patient animator to dress");
}

bool DressingItem::CheckIfLastTwoItemsAreFinished() {
  for (auto& item : lastTwoItems) {
    if (!item) continue;
    bool known = false;
    if (!Finished(item.get(), known) && known) return false;
  }
  return true;
}

bool DressingItem::PutOnBy(const eng::SceneObject* place) const {
  // Only a drop counts, not a tool gliding home over the place. The held tool
  // beside this one may have taken the same contact first and let go already:
  // then its drop on the place shows in its spot.
  ItemDragScript* d = GetComponent<ItemDragScript>();
  if (d && d->isHoldingItem) return true;
  auto* hold = GetComponent<HoldItemOverItem>();
  if (!hold || hold->activeGameobject.get() != place) return false;
  // itemsDone runs parallel to targetItems. If the place is targetItems[1] and itemsDone is {true,
  // false}, the drop has not happened yet and the result is false. The bounds checks cover a place
  // that is not a target and a list that is still too short.
  const int idx = IndexOf(hold->targetItems, place);
  return idx >= 0 && idx < static_cast<int>(hold->itemsDone.size()) && hold->itemsDone[idx];
}

void DressingItem::OnTriggerEnter2D(eng::Collider2D& other) {
  if (other.gameObject()->name() != kPlace || !PutOnBy(other.gameObject())) return;
  if (!alreadyDressed && CheckIfLastTwoItemsAreFinished()) {
    PlayState(characterAnimator.get(), "CharacterClothes");
    // Guards the whole block: a second contact cannot report the step or start EndTreatment again.
    alreadyDressed = true;
    LevelManager::allItemsDone = true;
    PlayGameSound(dressSound);
    MiniGameReport::Done(*this);
    StartRoutine(EndTreatment());
    return;
  }
  for (auto& item : lastTwoItems) {
    if (!item) continue;
    bool known = false;
    if (!Finished(item.get(), known) && known) PlayState(ToolAnimator(item.get()), "ItemBlinking");
  }
}

void DressingItem::OnTriggerExit2D(eng::Collider2D& other) {
  if (other.gameObject()->name() != kPlace) return;
  // Ends the blinking when the tool leaves the place. The state name is built from the object's
  // name, so an item called \"Foo\" needs a state called \"FooIdle\".
  for (auto& item : lastTwoItems)
    if (item) PlayState(ToolAnimator(item.get()), item->name() + "Idle");
}

eng::Routine DressingItem::EndTreatment() {
  // The dressing tool counts its own step in the same contact; the treatment
  // moves on once that count is in.
  co_await eng::NextFrame();
  MiniGameReport::NextStepIfPhaseFinished();
}

void DressingItem::Reflect(eng::TypeBuilder<DressingItem>& t) {
  t.Field("itemImageHolder", &DressingItem::itemImageHolder)
      .Field("lastTwoItems", &DressingItem::lastTwoItems)
      .Field("dressSound", &DressingItem::dressSound);
}

}  // namespace hc
