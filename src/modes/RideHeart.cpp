#include "modes/RideHeart.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteRenderer.h"

namespace hc {

void RideHeart::Start() {
  if (started_) return;
  started_ = true;
  home_ = transform()->position();
  scale_ = transform()->localScale();
  // Neighbours bob out of step, so a row of hearts ripples.
  time_ = home_.z * 0.37f + home_.x * 0.21f;
}

bool RideHeart::Collect() {
  if (collected_) return false;
  Start();  // a heart taken before its first frame still knows its place
  collected_ = true;
  popped_ = 0;
  return true;
}

void RideHeart::Update() {
  eng::SceneObject* self = transform();
  const float dt = eng::Time::deltaTime();
  if (collected_) {
    popped_ += dt;
    const float p = std::min(popped_ / kPopSeconds, 1.0f);
    self->SetPosition(home_ + eng::Vec3{0, 1.2f * p, 0});
    self->SetLocalScale(scale_ * (1 + 0.6f * p));
    if (auto* sr = GetComponent<eng::SpriteRenderer>()) sr->color.a = 1 - p;
    if (p >= 1) self->SetActive(false);
    return;
  }
  time_ += dt;
  self->SetPosition(home_ + eng::Vec3{0, std::sin(time_ * bobSpeed) * bobHeight, 0});
  // A coin-like spin: the width swings through its edge without vanishing.
  float s = std::cos(time_ * spinSpeed * eng::kDeg2Rad);
  if (std::fabs(s) < 0.25f) s = std::copysign(0.25f, s);
  self->SetLocalScale({scale_.x * s, scale_.y, scale_.z});
}

void RideHeart::Reflect(eng::TypeBuilder<RideHeart>& t) {
  t.Field("bobHeight", &RideHeart::bobHeight).Field("bobSpeed", &RideHeart::bobSpeed).Field("spinSpeed", &RideHeart::spinSpeed);
}

}  // namespace hc
