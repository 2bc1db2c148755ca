#include "engine/physics3d/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/physics3d/Collider.h"

namespace eng {
namespace {

constexpr int kMaxSubSteps = 256;  // a huge move is cut coarser rather than hang the frame
constexpr int kIterations = 4;
constexpr float kStepMargin = 2e-3f;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The colliders one Move can touch, found once per Move.
std::vector<Collider*> t_candidates;  // main thread only, like the rest of the engine

}  // namespace

CollisionFlags CharacterController::Move(Vec3 motion) {
  SceneObject* self = gameObject();
  if (!Finite(motion)) {
    Log::Warning("CharacterController on \"", self->name(), "\": the motion is not a finite vector; ignored");
    return flags_;
  }
  const Vec3 start = self->position();
  if (motion.Length() < minMoveDistance) {
    velocity_ = {};
    return flags_;
  }
  const float r = std::max(radius, 1e-3f);
  const Vec3 side{motion.x, 0, motion.z};
  const bool step = isGrounded() && stepOffset > 0 && side.SqrLength() > 1e-12f;

  // Broad phase: what the whole move can reach.
  const float reach = motion.Length() + std::max(stepOffset, 0.0f) + r + skinWidth;
  const float halfH = std::max(height / 2, r);
  const Vec3 mid = start + center;
  Bounds3 swept{mid - Vec3{reach, halfH + reach, reach}, mid + Vec3{reach, halfH + reach, reach}};
  t_candidates.clear();
  for (Collider* c : Collider::All()) {
    if (c->isTrigger || !c->isActiveAndEnabled() || c->gameObject()->IsChildOf(self)) continue;
    if (c->bounds().Overlaps(swept)) t_candidates.push_back(c);
  }

  CollisionFlags f = CollisionFlags::None;
  feet_ = start.y + center.y - std::max(height / 2, r);
  const float rising = std::max(motion.y, 0.0f);
  // A hair over stepOffset, so a step of exactly that height is cleared.
  const float lift = step ? stepOffset + kStepMargin : 0;
  const float up = rising + lift;
  if (up > 0) f = f | Sweep({0, up, 0}, Pass::Up);
  // Only the part of the step that was actually climbed comes down again.
  const float climbed = step ? std::clamp(self->position().y - start.y - rising, 0.0f, lift) : 0;
  if (side.SqrLength() > 0) f = f | Sweep(side, Pass::Side);
  const float down = std::min(motion.y, 0.0f) - climbed;
  if (down < 0) f = f | Sweep({0, down, 0}, Pass::Down);

  // Resting on something counts as grounded even when this move did not press on it.
  if (!Any(f, CollisionFlags::Below)) {
    Vec3 probe = self->position();
    if (Any(Resolve(probe, Pass::Up, std::max(skinWidth * 0.5f, 1e-3f)), CollisionFlags::Below))
      f = f | CollisionFlags::Below;
  }
  flags_ = f;
  float dt = Time::deltaTime();
  velocity_ = dt > 0 ? (self->position() - start) / dt : Vec3{};
  return f;
}

CollisionFlags CharacterController::Sweep(Vec3 delta, Pass pass) {
  const float len = delta.Length();
  if (len <= 0) return CollisionFlags::None;
  const float stepLen = std::max(radius * 0.5f, 1e-3f);
  const int n = std::clamp(static_cast<int>(std::ceil(len / stepLen)), 1, kMaxSubSteps);
  const Vec3 d = delta / static_cast<float>(n);
  CollisionFlags f = CollisionFlags::None;
  SceneObject* self = gameObject();
  Vec3 pos = self->position();
  for (int i = 0; i < n; ++i) {
    pos += d;
    f = f | Resolve(pos, pass, 0);
  }
  self->SetPosition(pos);
  return f;
}

CollisionFlags CharacterController::Resolve(Vec3& pos, Pass pass, float extra) const {
  const float r = std::max(radius, 1e-3f);
  const float bottom = center.y - std::max(height / 2, r) + r;
  const float top = std::max(bottom, center.y + std::max(height / 2, r) - r);
  const int count = std::max(1, static_cast<int>(std::ceil((top - bottom) / r))) + 1;
  const float ground = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * kDeg2Rad);
  CollisionFlags f = CollisionFlags::None;
  for (int iter = 0; iter < kIterations; ++iter) {
    bool moved = false;
    for (int k = 0; k < count; ++k) {
      const float y = count == 1 ? bottom : bottom + (top - bottom) * static_cast<float>(k) / static_cast<float>(count - 1);
      for (Collider* c : t_candidates) {
        Vec3 push;
        const Vec3 sphere = pos + Vec3{center.x, y, center.z};
        if (!c->SphereContact(sphere, r + extra, push)) continue;
        const float depth = push.Length();
        const Vec3 n = push / depth;
        // Walkable: touched no higher than a step above where the move began, and
        // gentle enough, or an edge being stepped onto (the way up a step).
        const bool low = sphere.y - n.y * r <= feet_ + stepOffset + kStepMargin;
        const bool walkable = low && (n.y >= ground - 1e-4f || (pass == Pass::Down && n.y > 0.1f));
        if (walkable) {
          f = f | CollisionFlags::Below;
          // Coming down onto ground it stands where it lands: it neither slides down a
          // slope nor off the edge of a step it just climbed.
          if (pass == Pass::Down) push = {0, depth / std::max(n.y, 0.2f), 0};
        } else if (n.y <= -ground + 1e-4f) {
          f = f | CollisionFlags::Above;
        } else {
          f = f | CollisionFlags::Sides;
          // Too steep or too high is a wall: it holds the capsule back, never lifts it.
          const Vec3 flat{n.x, 0, n.z};
          const float k = flat.Length();
          if (pass != Pass::Up && k > 1e-4f) push = flat / k * (depth / std::max(k, 0.2f));
        }
        pos += push;
        moved = true;
      }
    }
    if (!moved) break;
  }
  return f;
}

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
  t.Field("height", &CharacterController::height)
      .Field("radius", &CharacterController::radius)
      .Field("center", &CharacterController::center)
      .Field("skinWidth", &CharacterController::skinWidth)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("minMoveDistance", &CharacterController::minMoveDistance);
}

void RegisterPhysics3DComponents() {
  RegisterComponent<BoxCollider>("BoxCollider");
  RegisterComponent<PlaneCollider>("PlaneCollider");
  RegisterComponent<CharacterController>("CharacterController");
}

}  // namespace eng
