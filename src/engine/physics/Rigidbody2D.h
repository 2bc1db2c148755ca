#pragma once
// Rigidbody2D: groups the colliders on its object and below into one body.
// Bodies here are moved by transform writes (code, tweens, animation); the
// physics only reports overlaps, so no body type applies forces. A body's own
// colliders never report each other; its object also receives their events.
// Static marks scenery: two Static bodies never report each other. A disabled
// body counts as absent (its colliders act on their own).
#include "engine/core/Component.h"

namespace eng {

template <class T> class TypeBuilder;

class Rigidbody2D : public Component {
 public:
  enum class BodyType { Dynamic, Kinematic, Static };
  BodyType bodyType = BodyType::Kinematic;  // default here: everything moves by transform writes
  /// A body that is not simulated takes its colliders out of the physics (they get exits).
  bool simulated = true;

  bool isKinematic() const { return bodyType == BodyType::Kinematic; }

  static void Reflect(TypeBuilder<Rigidbody2D>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
