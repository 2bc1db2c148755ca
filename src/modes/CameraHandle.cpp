/*
 * Passes one stick reading per frame from Update to LateUpdate through horizontal and vertical.
 * Init looks the stick up once; without it both values stay 0, so the rig still follows its target
 * but stops turning. Pitch is stored in pivotClamp and never read back from the Pivot.
 */
#include "modes/CameraHandle.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "input/VariableJoystickWebGL.h"
#include "shell/GameScene.h"

namespace hc {

void CameraHandle::Init() {
  eng::Engine* engine = eng::Engine::Current();
  gameScene = engine->FindObjectOfType<GameScene>();
  eng::SceneObject* bar = engine->FindWithTag("ShootBar");
  joystick = bar ? bar->GetComponent<VariableJoystickShootWebGL>() : nullptr;
  if (!joystick) eng::Log::Warning("CameraHandle: no VariableJoystickShootWebGL on an object tagged \"ShootBar\"");
}

void CameraHandle::Update() {
  VariableJoystickShootWebGL* stick = joystick.get();
  horizontal = stick ? stick->Horizontal() : 0;
  vertical = stick ? stick->Vertical() : 0;
}

void CameraHandle::LateUpdate() {
  eng::SceneObject* self = transform();
  if (eng::SceneObject* target = currentTarget.get()) self->SetPosition(target->position());
  self->Rotate({0, horizontal * rotationSpeed, 0});
  // Clamping the stored sum lets the pitch leave a limit at once: at -35 with speed 3, vertical 1
  // keeps -35 and vertical -1 gives -32 on the next frame.
  pivotClamp = std::clamp(pivotClamp - vertical * rotationSpeed, -limitAngle, limitAngle);
  if (eng::SceneObject* pivot = Pivot.get()) pivot->SetLocalEulerAngles({pivotClamp, 0, 0});
}

void CameraHandle::Reflect(eng::TypeBuilder<CameraHandle>& t) {
  t.Field("Pivot", &CameraHandle::Pivot)
      .Field("moveSpeed", &CameraHandle::moveSpeed)
      .Field("rotationSpeed", &CameraHandle::rotationSpeed)
      .Field("limitAngle", &CameraHandle::limitAngle)
      .Field("currentTarget", &CameraHandle::currentTarget);
}

}  // namespace hc
