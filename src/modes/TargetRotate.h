#pragma once
// TargetRotate: circles its object around a target each frame, orbitSpeed
// degrees per second about `axis` (clockwise or not), then puts it back at
// exactly orbitDistance from the target, optionally facing it.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class TargetRotate : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> target;
  float orbitSpeed = 30;
  eng::Vec3 axis = eng::Vec3::Up();
  float orbitDistance = 5;
  bool faceTarget = false;
  bool clockwise = true;

  void Update() override;
  static void Reflect(eng::TypeBuilder<TargetRotate>& t);
};

}  // namespace hc
