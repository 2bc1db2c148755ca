/*
 * Passes a component's enable changes and routines to the current engine, with the component as
 * the routines' owner. Without an engine, routine calls do nothing and StartRoutine returns an
 * empty handle.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

Component::~Component() = default;

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : std::string_view(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SceneObject::TouchStructure();
  Engine* e = Engine::Current();
  // Outside the world only the flag changes; Engine::ActivateTrees reads it when the object goes
  // live.
  if (!e || !owner_ || !owner_->inWorld_ || destroyPending_) return;
  if (enabled) {
    e->EnableComponent(this);
  } else {
    e->DisableComponent(this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Engine* e = Engine::Current();
  if (!e) return {};
  return e->routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle h) {
  if (Engine* e = Engine::Current()) e->routines().Stop(h);
}

void Component::StopAllRoutines() {
  if (Engine* e = Engine::Current()) e->routines().StopAll(this);
}

}  // namespace eng
