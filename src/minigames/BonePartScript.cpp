/*
 * Handles a bone piece from grab to placement, with slots using the same component as passive
 * targets. A press enables the collider, which lets a trigger find a slot; a match starts Approach
 * and tells BonePuzzleManager, while a release without a match starts ReturnRoutine. Both routines
 * write the local position, so a return is stopped before anything else takes over the piece. The
 * flag boneMatched decides which path a release takes, and ResetPiece undoes a placement.
 */
#include "minigames/BonePartScript.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "minigames/BonePuzzleManager.h"
#include "treatment/GameSound.h"
#include "treatment/ItemDragScript.h"
#include "treatment/SceneUtil.h"

namespace hc {

ItemDragScript* BonePartScript::drag() const { return GetComponent<ItemDragScript>(); }
eng::Collider2D* BonePartScript::box() const { return GetComponent<eng::Collider2D>(); }

void BonePartScript::Awake() {
  boneMatched = false;
  // The tray place and resting scale are taken here, before any drag, because ResetPiece and the
  // return flight rely on them.
  startPosition = gameObject()->localPosition();
  restScale_ = gameObject()->localScale();
  // Remembered because releasing a placed piece turns the drag's own flag off; ResetPiece puts it
  // back.
  if (ItemDragScript* d = drag()) scalesWhenGrabbed_ = d->scaleWhenGrabbed;
}

void BonePartScript::ResetPiece(float draggingSpeed) {
  // A return flight still running would go on moving the piece after the reset.
  StopRoutine(return_);
  boneMatched = false;
  holdingThisPart = false;
  gameObject()->SetLocalPosition(startPosition);
  gameObject()->SetLocalScale(restScale_);
  if (eng::Collider2D* b = box()) b->SetEnabled(false);
  if (ItemDragScript* d = drag()) {
    d->SetEnabled(true);
    // Placing a piece sets its dragging speed to 0, so a replayed puzzle needs the speed given
    // again.
    d->draggingSpeed = draggingSpeed;
    d->isHoldingItem = false;  // a piece placed under the finger was never let go by its drag
    d->returningToStartPosition = false;
    d->scaleWhenGrabbed = scalesWhenGrabbed_;
  }
}

void BonePartScript::OnPointerDown(eng::PointerEventData&) {
  if (!part || boneMatched) return;
  StopRoutine(return_);  // caught on its way back: it goes with the finger again
  holdingThisPart = true;
  // The collider is on only during a hold, so a piece flying back over its slot is not placed by
  // accident.
  if (eng::Collider2D* b = box()) b->SetEnabled(true);
}

void BonePartScript::OnPointerUp(eng::PointerEventData&) {
  if (part && !boneMatched) {
    holdingThisPart = false;
    if (eng::Collider2D* b = box()) b->SetEnabled(false);
    ReturnToStartPosition();
    return;
  }
  // Reached by a placed piece or a slot. A match usually happens with the finger still down, so
  // this release comes after boneMatched is set and must not send the piece back.
  if (ItemDragScript* d = drag()) d->scaleWhenGrabbed = false;  // a placed piece keeps its size
}

void BonePartScript::ReturnToStartPosition() {
  // Stops an earlier flight first, so that two routines never move the piece at double speed.
  StopRoutine(return_);
  return_ = StartRoutine(ReturnRoutine());
}

eng::Routine BonePartScript::ReturnRoutine() {
  eng::SceneObject* self = gameObject();
  self->SetLocalScale(restScale_);
  while (eng::Vec3::Distance(self->localPosition(), startPosition) >= 2) {
    BonePuzzleManager* manager = BonePuzzleManager::bonePuzzleManager.get();
    // The step grows with screen density: at 192 dpi it is twice the step at 96 dpi. The constant
    // speed stands in when no manager is alive.
    const float step = BonePuzzleManager::ReturningStep(manager ? manager->bonePartsReturningSpeed
                                                                : BonePuzzleManager::kReturningSpeed);
    self->SetLocalPosition(eng::Vec3::MoveTowards(self->localPosition(), startPosition, step));
    co_await eng::WaitSeconds(0.01f);
    // Snapping makes the distance 0, which also ends the loop.
    if (eng::Vec3::Distance(self->localPosition(), startPosition) <= 2) self->SetLocalPosition(startPosition);
  }
}

void BonePartScript::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!part || boneMatched) return;
  auto* slot = other.gameObject()->GetComponent<BonePartScript>();
  // Other pieces carry this component too, so slot->part rules them out before the index is
  // compared.
  if (!slot || slot->part || slot->boneIndex != boneIndex) return;  // another number: ignored
  StopRoutine(return_);
  StartRoutine(Approach(eng::Ref<eng::SceneObject>(slot->gameObject())));
  // Later trigger events now return early, so the piece is counted once; KeepsItsPlace also starts
  // to answer true.
  boneMatched = true;
  if (ItemDragScript* d = drag()) d->draggingSpeed = 0;
  if (eng::Collider2D* b = box()) b->SetEnabled(false);
  PlayGameSound(placedSound);
  PlayState(AnimatorOf(slot->gameObject()), "BonesSuccess");
  // The piece's own picture reference wins; the slot's is used only when the piece has none.
  Show(smallImageObject ? smallImageObject : slot->smallImageObject, false);
  if (BonePuzzleManager* manager = BonePuzzleManager::bonePuzzleManager.get()) manager->UpdateProgressBar();
  else eng::Log::Warning("BonePartScript \"", name(), "\": no bone puzzle to report to");
}

eng::Routine BonePartScript::Approach(eng::Ref<eng::SceneObject> slot) {
  // The drag would otherwise pull against the glide; ResetPiece enables it again.
  if (ItemDragScript* d = drag()) d->SetEnabled(false);
  eng::SceneObject* self = gameObject();
  // The reference is tested on every pass, so the glide ends if the slot goes away.
  while (slot) {
    // The slot's place in the piece's own parent space (the same as its local
    // position when they are siblings).
    const eng::Vec3 at = self->parent() ? self->parent()->InverseTransformPoint(slot->position()) : slot->position();
    const eng::Vec3 p = self->localPosition();
    if (eng::Vec2::Distance({p.x, p.y}, {at.x, at.y}) <= 0.02f) {
      self->SetLocalPosition({at.x, at.y, 0});
      break;
    }
    // The share of the remaining way per step: 0.25 at a frame time of 1/60 s, so 100 units become
    // 75. The clamp prevents overshooting on frames longer than 1/15 s.
    const float f = std::clamp(eng::Time::deltaTime() * 15, 0.0f, 1.0f);
    self->SetLocalPosition({p.x + (at.x - p.x) * f, p.y + (at.y - p.y) * f, 0});
    co_await eng::WaitSeconds(0.02f);
  }
}

void BonePartScript::Reflect(eng::TypeBuilder<BonePartScript>& t) {
  t.Field("boneIndex", &BonePartScript::boneIndex)
      .Field("part", &BonePartScript::part)
      .Field("smallImageObject", &BonePartScript::smallImageObject)
      .Field("placedSound", &BonePartScript::placedSound)
      .Method("ReturnToStartPosition", &BonePartScript::ReturnToStartPosition);
}

}  // namespace hc
