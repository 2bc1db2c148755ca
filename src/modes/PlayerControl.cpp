#include "modes/PlayerControl.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/physics3d/CharacterController.h"
#include "engine/physics3d/Physics.h"

namespace hc {

void PlayerControl::Start() {
  walk = speed;
  characterController = GetComponent<eng::CharacterController>();
  if (!characterController) eng::Log::Error("PlayerControl on \"", name(), "\": no character controller; it cannot walk");
}

void PlayerControl::Update() {
  eng::CharacterController* cc = characterController.get();
  if (!cc) return;
  eng::SceneObject* self = transform();
  const float v = eng::Input::GetAxis("Vertical"), h = eng::Input::GetAxis("Horizontal");
  // Runs for as long as Shift is held (a run that lasted one frame was a fault).
  speed = eng::Input::GetKey("left shift") ? walk * run : walk;
  dir = self->forward() * v + self->right() * h;
  cc->Move(dir * speed * eng::Time::deltaTime());

  rayOrigin = self->position() + self->forward() * 2;
  ray = {rayOrigin, -eng::Vec3::Up()};
  eng::RaycastHit hit;
  // Only a hit corrects the height: a miss reported no point to follow, and
  // following (0, 0, 0) would drop the walker to height 0 at every edge.
  if (eng::Physics::Raycast(ray, hit)) {
    dirY = {0, hit.point.y - self->position().y, 0};
    cc->Move(dirY);
  } else {
    dirY = {};
  }
}

void PlayerControl::Reflect(eng::TypeBuilder<PlayerControl>& t) {
  t.Field("walk", &PlayerControl::walk).Field("run", &PlayerControl::run).Field("speed", &PlayerControl::speed);
}

}  // namespace hc
