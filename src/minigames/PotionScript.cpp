/*
 * Carries a bottle from a grab to a finished pour, while flags on MagicPotionManager keep a second
 * bottle from being grabbed meanwhile. A press or TakeUp() arms the bottle by setting
 * holdingThisPotion and enabling its collider; touching the blender then starts Pour(), which
 * moves the bottle itself until it clears `pouring` and calls Release(). The drag speed acts as a
 * switch throughout: zero pins the bottle, the manager's value lets it be carried, and startSpeed,
 * read in Awake(), is put back at the end.
 */
#include "minigames/PotionScript.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "minigames/MagicPotionManager.h"
#include "treatment/GameSound.h"
#include "treatment/ItemDragScript.h"
#include "treatment/SceneUtil.h"

namespace hc {
namespace {

constexpr float kPourZ = 14;

MagicPotionManager* Manager() { return MagicPotionManager::magicPotionManager.get(); }

// The emitter is expected on the bottle's first child; without one this gives null and Pour()
// skips the stream and the colouring.
eng::ParticleSystem* PourEmitter(const eng::SceneObject* bottle) {
  return bottle && bottle->childCount() > 0 ? bottle->GetChild(0)->GetComponent<eng::ParticleSystem>() : nullptr;
}

}  // namespace

ItemDragScript* PotionScript::drag() const { return GetComponent<ItemDragScript>(); }

void PotionScript::SetBoxEnabled(bool on) {
  if (auto* box = GetComponent<eng::Collider2D>()) box->SetEnabled(on);
}

void PotionScript::Awake() {
  // Where the shelf holds it (the panel's layout, not the screen's).
  startPosition = gameObject()->localPosition();
  if (ItemDragScript* d = drag()) startSpeed = d->draggingSpeed;
}

void PotionScript::OnEnable() {
  MagicPotionManager* m = Manager();
  if (!m || !m->firstTimeStarted) return;
  // Without this a bottle whose panel was switched off in mid-carry would reappear where it was
  // left.
  gameObject()->SetLocalPosition(startPosition);
  if (!potion && potionUsed)
    if (eng::Animator* a = AnimatorOf(gameObject())) a->Play("MissionPotionUsed", 0, 1);
}

void PotionScript::OnPointerDown(eng::PointerEventData&) {
  MagicPotionManager* m = Manager();
  ItemDragScript* d = drag();
  // Recipe entries are refused here too. The zero speed lasts until the pointer is lifted, when
  // Release() puts startSpeed back.
  if (!potion || !m || m->pouringSequenceStarted || m->makingPotionAutomatically || pouring) {
    // Another pour or a recipe swap is under way: this one stays on the shelf.
    if (d) d->draggingSpeed = 0;
    holdingThisPotion = false;
    SetBoxEnabled(false);
    return;
  }
  if (d) {
    d->draggingSpeed = m->potionsDraggingSpeed;
    d->returningToStartPosition = false;
  }
  holdingThisPotion = true;
  SetBoxEnabled(true);
  gameObject()->SetAsLastSibling();  // drawn above the other flasks while it is carried
}

void PotionScript::OnPointerUp(eng::PointerEventData&) { Release(); }

void PotionScript::Release() {
  // The finger may lift during the flight or the pour; Pour() calls this itself once it is
  // through.
  if (pouring) return;
  holdingThisPotion = false;
  SetBoxEnabled(false);
  if (ItemDragScript* d = drag()) {
    d->OnApplicationPause(false);  // lets go: it glides home
    d->draggingSpeed = startSpeed;
  }
}

// Unlike OnPointerDown() this tests neither `potion` nor the manager's flags, so the caller has to
// pick the right moment.
void PotionScript::TakeUp() {
  MagicPotionManager* m = Manager();
  if (ItemDragScript* d = drag()) {
    if (m) d->draggingSpeed = m->potionsDraggingSpeed;
    d->returningToStartPosition = false;
  }
  holdingThisPotion = true;
  SetBoxEnabled(true);
}

void PotionScript::OnTriggerEnter2D(eng::Collider2D& other) {
  MagicPotionManager* m = Manager();
  if (!potion || pouring || !holdingThisPotion || !m || m->pouringSequenceStarted) return;
  if (other.gameObject()->name() != "BlenderImage") return;
  GoToPouringPositionAndPour();
}

void PotionScript::GoToPouringPositionAndPour() {
  if (pouring) return;
  // Set before the routine starts, so that a second contact or call cannot start another pour.
  pouring = true;
  SetBoxEnabled(false);
  if (ItemDragScript* d = drag()) d->draggingSpeed = 0;
  StartRoutine(Pour());
}

eng::Routine PotionScript::Pour() {
  if (MagicPotionManager* m = Manager()) {
    m->SetCloseButtonInteractable(false);
    m->pouringSequenceStarted = true;
  }
  eng::SceneObject* self = gameObject();
  // Approach: a glide that slows down as it arrives.
  for (;;) {
    // Looked up again on each pass, since the manager may be gone after a wait. Without a pouring
    // place the bottle pours where it stands.
    MagicPotionManager* m = Manager();
    eng::SceneObject* place = m ? m->potionPouringPosition.get() : nullptr;
    if (!place) break;
    const eng::Vec3 q = place->position();
    const eng::Vec3 goal{q.x, q.y, kPourZ};
    eng::Vec3 p = self->position();
    if (eng::Vec2{q.x - p.x, q.y - p.y}.Length() < 0.05f) {
      self->SetPosition(goal);
      break;
    }
    // At 60 frames a second the factor is about 0.0167 * 7 = 0.117, so a step covers some 12% of
    // the distance left. The clamp keeps a frame longer than 1/7 s from overshooting the goal.
    p = eng::Vec3::Lerp(p, goal, std::clamp(eng::Time::deltaTime() * 7, 0.0f, 1.0f));
    self->SetPosition(p);
    if (eng::Vec2{q.x - p.x, q.y - p.y}.Length() < 0.05f) {
      self->SetPosition(goal);
      break;
    }
    co_await eng::WaitSeconds(0.01f);
  }
  PlayState(AnimatorOf(self), "PotionPour");
  eng::ParticleSystem* stream = PourEmitter(self);
  if (stream) stream->Play();
  if (MagicPotionManager* m = Manager()) PlayGameSound(m->pourSound);
  co_await eng::WaitSeconds(0.34f);
  if (MagicPotionManager* m = Manager(); m && (stream = PourEmitter(self))) m->ChangeLiquidColor(stream->startColor);
  co_await eng::WaitSeconds(0.52f);
  if ((stream = PourEmitter(self))) stream->Stop();
  co_await eng::WaitSeconds(0.32f);
  if (MagicPotionManager* m = Manager()) m->CheckIfPotionIsMission(potionIndex);
  if (ItemDragScript* d = drag()) d->draggingSpeed = startSpeed;
  // Has to be cleared before Release(), which returns at once while it is set.
  pouring = false;
  Release();
  co_await eng::WaitSeconds(0.33f);
  PlayState(AnimatorOf(self), "PotionAppear");
}

void PotionScript::Reflect(eng::TypeBuilder<PotionScript>& t) {
  t.Field("potionIndex", &PotionScript::potionIndex)
      .Field("potion", &PotionScript::potion)
      .Method("GoToPouringPositionAndPour", &PotionScript::GoToPouringPositionAndPour);
}

}  // namespace hc
