/*
 * Turns the object about the target, then rebuilds its distance, and only then aims it, all from
 * one reading of the target's position per frame.
 */
#include "modes/TargetRotate.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

namespace hc {

void TargetRotate::Update() {
  eng::SceneObject* t = target.get();
  if (!t) {
    eng::Log::Warning("Target not assigned!");
    return;
  }
  eng::SceneObject* self = transform();
  const eng::Vec3 centre = t->position();
  // At orbitSpeed 30, a 0.02 s frame turns 0.6 degrees.
  self->RotateAround(centre, axis, (clockwise ? 1.0f : -1.0f) * orbitSpeed * eng::Time::deltaTime());
  // Keeps just the direction from the centre, so rounding drift or a moving target cannot change
  // the radius.
  self->SetPosition(centre + (self->position() - centre).Normalized() * orbitDistance);
  if (faceTarget) self->LookAt(centre);
}

void TargetRotate::Reflect(eng::TypeBuilder<TargetRotate>& t) {
  t.Field("target", &TargetRotate::target)
      .Field("orbitSpeed", &TargetRotate::orbitSpeed)
      .Field("axis", &TargetRotate::axis)
      .Field("orbitDistance", &TargetRotate::orbitDistance)
      .Field("faceTarget", &TargetRotate::faceTarget)
      .Field("clockwise", &TargetRotate::clockwise);
}

}  // namespace hc
