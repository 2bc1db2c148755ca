#pragma once
// CameraHandle: the orbiting camera rig. It reads the touch stick on the
// object tagged "ShootBar" every frame and, after all updates, stands at its
// target, turns about its own up axis by horizontal x rotationSpeed degrees
// and pitches its Pivot by the accumulated -vertical x rotationSpeed, held
// within +-limitAngle. Per frame, not per second: the stick sets a turn rate.
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class GameScene;
class VariableJoystickShootWebGL;

class CameraHandle : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> Pivot;
  float moveSpeed = 0;  // kept from the rig's data; nothing reads it
  float rotationSpeed = 3;
  float limitAngle = 35;
  float horizontal = 0, vertical = 0;
  float pivotClamp = 0;
  eng::Ref<VariableJoystickShootWebGL> joystick;
  eng::Ref<eng::SceneObject> currentTarget;
  eng::Ref<GameScene> gameScene;  // looked up at start; nothing reads it

  void Init();
  void Start() override { Init(); }
  void Update() override;
  void LateUpdate() override;
  static void Reflect(eng::TypeBuilder<CameraHandle>& t);
};

}  // namespace hc
