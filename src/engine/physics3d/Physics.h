#pragma once
// Physics: queries over the 3D colliders. A layer mask is a bit set of
// object layers (Layers::GetMask("Enemys")).
#include <limits>

#include "engine/core/Layers.h"
#include "engine/physics3d/Collider.h"

namespace eng::Physics {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// The nearest non-trigger collider on a layer of `layerMask` along the ray
/// within maxDistance (no limit by default). A ray that starts inside a
/// collider does not hit that collider. A zero direction hits nothing.
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = Layers::kDefaultRaycastLayers);
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = Layers::kDefaultRaycastLayers);

}  // namespace eng::Physics
