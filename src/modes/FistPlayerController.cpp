/*
 * Turns its own object by the deflection of a look stick that Start finds once. Update does
 * nothing while either reference is null. No angle is stored between frames, so each step starts
 * from the object's current rotation.
 */
#include "modes/FistPlayerController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "input/VariableJoystickShoot.h"

namespace hc {

void FistPlayerController::Start() {
  player = transform();
  lookBar = eng::Engine::Current()->FindObjectOfType<VariableJoystickShoot>();
  if (!lookBar) eng::Log::Warning("FistPlayerController: the scene has no VariableJoystickShoot to look with");
}

void FistPlayerController::Update() {
  VariableJoystickShoot* bar = lookBar.get();
  eng::SceneObject* p = player.get();
  if (!bar || !p) return;
  const float speed = static_cast<float>(rotateSpeed);
  const float x = bar->Horizontal(), y = bar->Vertical();
  const float pitch = std::clamp(y * speed, -35.0f, 35.0f);
  p->Rotate({-pitch, x * speed, 0});
  // Yaw and pitch in the object's own space add up to roll, which would tilt the horizon.
  eng::Vec3 e = p->eulerAngles();
  p->SetEulerAngles({e.x, e.y, 0});
}

void FistPlayerController::Reflect(eng::TypeBuilder<FistPlayerController>& t) {
  t.Field("rotateSpeed", &FistPlayerController::rotateSpeed);
}

}  // namespace hc
