#pragma once
// 3D colliders for the character controller and raycasts of the 3D play
// modes: BoxCollider (an oriented box) and PlaneCollider (a rectangle in the
// object's local x-z plane, solid from its +y side). They follow their
// object's world position, rotation and scale (no shear). Triggers are seen
// by neither raycasts nor character controllers. Registered by
// RegisterPhysics3DComponents.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SlotList.h"
#include "engine/math/Math.h"

namespace eng {

template <class T> class TypeBuilder;
class Collider;

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  /// The hit collider's object.
  SceneObject* transform() const;
};

/// World-space axis-aligned bounds.
struct Bounds3 {
  Vec3 min, max;
  bool Overlaps(const Bounds3& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{};  // local offset of the shape

  /// The nearest hit within maxDistance; a ray that starts inside gets no hit from this collider.
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
  /// The smallest move that takes a sphere (world centre, radius) out of the
  /// collider; false when they do not overlap.
  virtual bool SphereContact(Vec3 centre, float radius, Vec3& push) const = 0;
  virtual Bounds3 bounds() const = 0;

  /// Enabled colliders on active objects (unordered).
  static const std::vector<Collider*>& All();

  void OnEnable() override;
  void OnDisable() override;
  ~Collider() override;
  static void Reflect(TypeBuilder<Collider>& t);

 private:
  size_t slot_ = kNoSlot;
  using List = SlotList<Collider, &Collider::slot_>;
  static List& Listed();
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};  // local units

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  bool SphereContact(Vec3 centre, float radius, Vec3& push) const override;
  Bounds3 bounds() const override;
  static void Reflect(TypeBuilder<BoxCollider>& t);
};

class PlaneCollider : public Collider {
 public:
  Vec2 size{10, 10};  // local x and z extent

  /// Hits only rays that come from the solid (+y) side.
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  /// A sphere on the solid side is pushed off the rectangle; one whose centre
  /// is less than its radius behind it (it is passing through) is pushed back
  /// to the solid side.
  bool SphereContact(Vec3 centre, float radius, Vec3& push) const override;
  Bounds3 bounds() const override;
  static void Reflect(TypeBuilder<PlaneCollider>& t);
};

/// Registers BoxCollider, PlaneCollider and CharacterController.
void RegisterPhysics3DComponents();

}  // namespace eng
