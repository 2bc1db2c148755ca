/*
 * Looks for a target under the middle of the screen and keeps the result for others to read.
 * Update runs the probe only while isEnabled is set, though UpdateFirePoint can also be called
 * directly. Without a main camera the last result stays.
 */
#include "modes/PlayerAutoshoot.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/physics3d/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"

namespace hc {

void PlayerAutoshoot::Awake() {
  isEnabled = false;
  player = transform();
  eng::Log::Info("自动射击:", isEnabled ? "True" : "False");
}

void PlayerAutoshoot::Update() {
  if (isEnabled) UpdateFirePoint();
}

void PlayerAutoshoot::UpdateFirePoint() {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  // The middle of the screen by whole pixels, as the aiming cross sits.
  const eng::Vec2 middle{static_cast<float>(eng::Screen::width() / 2), static_cast<float>(eng::Screen::height() / 2)};
  const eng::Ray ray = cam->ScreenPointToRay(middle);
  eng::RaycastHit hit;
  // The mask limits the ray to one layer, so objects on other layers do not block it.
  if (eng::Physics::Raycast(ray, hit, eng::Physics::kInfinity, eng::Layers::GetMask({kEnemyLayer}))) {
    eng::Log::Info("命中敌人", hit.transform()->name());
    firePoint_ = hit.point;
    fireHitObject_ = hit.transform();
  } else {
    // A miss replaces both values, so readers do not get an earlier hit.
    fireHitObject_ = nullptr;
    firePoint_ = kNoTarget;
  }
}

void PlayerAutoshoot::Reflect(eng::TypeBuilder<PlayerAutoshoot>& t) {
  t.Field("isEnabled", &PlayerAutoshoot::isEnabled);
}

}  // namespace hc
