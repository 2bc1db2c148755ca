/*
 * Turns the position passed in each frame into at most one splash or one cheer per crossing, then
 * animates the chosen effect. Pass compares this frame with inside_ from the last one to spot
 * entry and exit. Show starts an effect and Update raises, fades and hides it.
 */
#include "modes/RidePuddle.h"

#include <algorithm>

#include "audio/BKMusic.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteRenderer.h"

namespace hc {

bool RidePuddle::Covers(eng::Vec3 at) const {
  const eng::Vec3 c = transform()->position();
  const float dx = at.x - c.x, dz = at.z - c.z;
  return dx * dx + dz * dz <= radius * radius;
}

void RidePuddle::Pass(eng::Vec3 at, bool airborne) {
  const bool inside = Covers(at);
  if (inside && !inside_) touched_ = false;
  // One grounded frame inside is enough, so landing halfway across counts as a splash and rules
  // out the cheer on leaving.
  if (inside && !airborne && !touched_) {
    touched_ = true;
    ++splashes;
    Show(splash.get());
    if (auto* music = BKMusic::instance()) music->PlaySound("Sounds/Splash");
  }
  if (!inside && inside_ && !touched_) {
    ++jumps;
    Show(stars.get());
    if (auto* music = BKMusic::instance()) music->PlaySound("Sounds/SmallParticle");
  }
  inside_ = inside;
}

void RidePuddle::Show(eng::SceneObject* effect) {
  // The old effect goes home before its place is read again; restarting one in mid-rise would
  // otherwise take the raised position as its home.
  if (eng::SceneObject* old = shown_.get()) {
    old->SetPosition(shownHome_);
    old->SetActive(false);
  }
  shown_ = effect;
  if (!effect) return;
  shownHome_ = effect->position();
  shownTime_ = 0;
  effect->SetActive(true);
}

void RidePuddle::Update() {
  eng::SceneObject* effect = shown_.get();
  if (!effect) return;
  shownTime_ += eng::Time::deltaTime();
  const float p = std::min(shownTime_ / kEffectSeconds, 1.0f);
  effect->SetPosition(shownHome_ + eng::Vec3{0, 0.9f * p, 0});
  if (auto* sr = effect->GetComponent<eng::SpriteRenderer>()) sr->color.a = 1 - p * p;
  if (p >= 1) {
    effect->SetPosition(shownHome_);
    if (auto* sr = effect->GetComponent<eng::SpriteRenderer>()) sr->color.a = 1;
    effect->SetActive(false);
    shown_ = nullptr;
  }
}

void RidePuddle::Reflect(eng::TypeBuilder<RidePuddle>& t) {
  t.Field("radius", &RidePuddle::radius).Field("splash", &RidePuddle::splash).Field("stars", &RidePuddle::stars);
}

}  // namespace hc
