#include "engine/physics/Rigidbody2D.h"

#include "engine/data/Reflect.h"
#include "engine/physics/PhysicsSystem.h"

namespace eng {

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
  t.Enum("bodyType", &Rigidbody2D::bodyType, {"Dynamic", "Kinematic", "Static"})
      .Field("simulated", &Rigidbody2D::simulated);
}

// Colliders cache their body; any body coming or going invalidates the caches.
void Rigidbody2D::OnEnable() {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->BodiesChanged();
}

void Rigidbody2D::OnDisable() {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->BodiesChanged();
}

}  // namespace eng
