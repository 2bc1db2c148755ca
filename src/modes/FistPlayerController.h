#pragma once
// FistPlayerController: first-person look. Each frame it turns its object by
// the first VariableJoystickShoot of the scene: yaw by the horizontal value x
// rotateSpeed degrees, pitch by the vertical value x rotateSpeed clamped to
// +-35 degrees (the clamp bounds each frame's step, not the total), in the
// object's own space, then clears the roll.
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class VariableJoystickShoot;

class FistPlayerController : public eng::Component {
 public:
  int rotateSpeed = 0;
  eng::Ref<eng::SceneObject> player;        // own object (at start)
  eng::Ref<VariableJoystickShoot> lookBar;  // the first one in the scene (at start)

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<FistPlayerController>& t);
};

}  // namespace hc
