#pragma once
// CharacterController: moves an upright capsule (it ignores the object's
// rotation and scale) among the 3D colliders. Move(motion) works in three
// passes, as kinematic character controllers do: up (the rising part, plus
// stepOffset while grounded and moving sideways), sideways, then down (the
// falling part, plus the stepOffset it rose), each in short sub-steps that
// push the capsule out of what it touches. So a ledge no higher than
// stepOffset is climbed, a higher one blocks like a wall, and walking off an
// edge leaves the capsule in the air (it does not snap down). Ground (Below)
// is a contact whose normal is within slopeLimit of straight up, touched no
// higher than stepOffset above where the move began; the capsule lands on it
// straight down. Anything else it touches sideways is a wall that holds it
// back without lifting it, so a rounded capsule does not ride up a ledge.
// The capsule is approximated by spheres along its axis, spaced at most one
// radius apart; skinWidth is kept for ground probes that reach past the feet.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

template <class T> class TypeBuilder;

enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool Any(CollisionFlags f, CollisionFlags bit) { return (static_cast<int>(f) & static_cast<int>(bit)) != 0; }

class CharacterController : public Component {
 public:
  float height = 2;
  float radius = 0.5f;
  Vec3 center{};            // capsule centre from the object's position
  float skinWidth = 0.08f;
  float stepOffset = 0.3f;
  float slopeLimit = 45;    // degrees
  float minMoveDistance = 0.001f;

  /// Moves by `motion` (world units) with collisions; returns what was touched.
  CollisionFlags Move(Vec3 motion);
  /// Something below held the capsule during the last Move.
  bool isGrounded() const { return Any(flags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return flags_; }
  /// Displacement of the last Move over the frame (or fixed step) time.
  Vec3 velocity() const { return velocity_; }

  static void Reflect(TypeBuilder<CharacterController>& t);

 private:
  enum class Pass { Up, Side, Down };
  CollisionFlags Sweep(Vec3 delta, Pass pass);
  /// Pushes the capsule at `pos`, its radius grown by `extra`, out of the candidates; what it touched.
  CollisionFlags Resolve(Vec3& pos, Pass pass, float extra) const;
  CollisionFlags flags_ = CollisionFlags::None;
  float feet_ = 0;  // the capsule's bottom when the move began
  Vec3 velocity_{};
};

}  // namespace eng
