/*
 * Finds the nearest collider along a ray by asking the listed ones in turn and shortening the ray
 * to the best hit so far.
 */
#include "engine/physics3d/Physics.h"

#include <cmath>

namespace eng::Physics {

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  Vec3 dir = ray.direction.Normalized();
  // Written as a negation so that a NaN maxDistance is refused too.
  if (dir.SqrLength() == 0 || !(maxDistance >= 0)) return false;
  const Ray unit{ray.origin, dir};
  bool found = false;
  RaycastHit best;
  best.distance = maxDistance;
  for (Collider* c : Collider::All()) {
    if (c->isTrigger || !c->isActiveAndEnabled()) continue;
    const int layer = c->gameObject()->layer;
    // The range test comes first because shifting by a negative count is undefined.
    if (layer < 0 || layer >= Layers::kCount || !(layerMask & (1 << layer))) continue;
    RaycastHit h;
    if (c->Raycast(unit, best.distance, h) && (!found || h.distance < best.distance)) {
      best = h;
      found = true;
    }
  }
  // On a miss the caller's hit keeps its old contents.
  if (found) hit = best;
  return found;
}

bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask);
}

}  // namespace eng::Physics
