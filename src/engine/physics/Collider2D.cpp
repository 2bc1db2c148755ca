/*
 * Answers geometric questions about a single collider and signs it in and out of the physics
 * system. Bounds and overlap tests rebuild the shape from the current transform, while IsTouching
 * reads the contacts kept by the system.
 */
#include "engine/physics/Collider2D.h"

#include "engine/data/Reflect.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {
namespace {
uint32_t g_nextColliderId = 1;
}

Collider2D::Collider2D() : id_(g_nextColliderId++) {}
Collider2D::~Collider2D() = default;

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
  t.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The search starts at the collider's own object, and a disabled body is passed over in favour
  // of one higher up.
  for (const SceneObject* o = gameObject(); o; o = o->parent())
    if (auto* b = o->GetEnabledComponent<Rigidbody2D>()) return b;
  return nullptr;
}

void Collider2D::ComputeWorldShape(detail::Shape2D& out) const {
  BuildWorldShape(detail::Affine2::FromMatrix(gameObject()->localToWorld()), out);
}

Rect Collider2D::bounds() const {
  detail::Shape2D s;
  ComputeWorldShape(s);
  // A collider without a shape reports a zero-sized rectangle at its object's position.
  return s.kind == detail::Shape2D::Kind::None ? Rect{gameObject()->position().x, gameObject()->position().y, 0, 0}
                                               : s.aabb;
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  detail::Shape2D s;
  ComputeWorldShape(s);
  return detail::Contains(s, p);
}

bool Collider2D::Overlaps(const Collider2D& other) const {
  detail::Shape2D a, b;
  ComputeWorldShape(a);
  other.ComputeWorldShape(b);
  return detail::Overlaps(a, b);
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s && s->IsTouching(this, &other);
}

void Collider2D::OnEnable() {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->Register(this);
}

void Collider2D::OnDisable() {
  // The stored pointer names the system that holds this collider, whichever engine is current now.
  if (system_) system_->Unregister(this);
}

}  // namespace eng
