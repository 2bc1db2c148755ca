#pragma once
// Collider2D: base of the 2D trigger shapes. Geometry is given in the
// object's local units and follows its world transform (rotation, negative
// scale) each physics step. A collider takes part while it is enabled, its
// object is active and its body (if any) is simulated.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Shape2D.h"

namespace eng {

template <class T> class TypeBuilder;
class PhysicsSystem;
class Rigidbody2D;
class ITriggerHandler;

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  /// Triggers report overlaps; a pair needs at least one trigger.
  bool isTrigger = false;
  /// Centre of the shape in local units.
  Vec2 offset{};

  /// The nearest enabled body on this object or an ancestor, or null.
  Rigidbody2D* attachedRigidbody() const;
  /// World-space bounds of the current shape (computed from the current transform).
  Rect bounds() const;
  /// Whether a world point lies in the current shape (boundary included).
  bool OverlapPoint(Vec2 worldPoint) const;
  /// Whether the two colliders overlap right now (current transforms, no step needed).
  bool Overlaps(const Collider2D& other) const;
  /// Whether the last physics step reported the two as touching.
  bool IsTouching(const Collider2D& other) const;

  static void Reflect(TypeBuilder<Collider2D>& t);

  /// Builds the world-space shape into `out` from the object's world matrix.
  virtual void BuildWorldShape(const detail::Affine2& world, detail::Shape2D& out) const = 0;
  void ComputeWorldShape(detail::Shape2D& out) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// Whether a shape field changed since the last RememberShapeInputs (the step skips unchanged shapes).
  virtual bool ShapeInputsChanged() const = 0;
  virtual void RememberShapeInputs() = 0;

 private:
  friend class PhysicsSystem;
  uint32_t id_;                     // stable pair-key half
  PhysicsSystem* system_ = nullptr;  // where this collider is registered while live
  size_t liveIndex_ = static_cast<size_t>(-1);
  int contacts_ = 0;
  // Cached per step: the shape and the body it belongs to.
  detail::Shape2D shape_;
  unsigned shapeSeenVersion_ = 0;
  Rigidbody2D* body_ = nullptr;
  unsigned bodySeenVersion_ = 0;
  unsigned bodySeenEpoch_ = 0;
  // Trigger handlers on this object and the body's object, rebuilt when components change.
  struct Handler {
    Component* comp;
    ITriggerHandler* handler;
  };
  std::vector<Handler> handlers_;
  SceneObject* handlersBodyObj_ = nullptr;
  size_t handlersOwnCount_ = 0, handlersBodyCount_ = 0;
  unsigned handlersEpoch_ = 0;
};

}  // namespace eng
