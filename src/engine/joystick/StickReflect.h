#pragma once
// The scene-data fields every stick has (the package's and the touch
// sticks share names), for their Reflect. Include only from .cpp files.
#include "engine/data/Reflect.h"
#include "engine/joystick/StickMath.h"

namespace eng::stick {

template <class T>
void ReflectFields(TypeBuilder<T>& t) {
  t.Field("handleRange", &T::handleRange)
      .Field("deadZone", &T::deadZone)
      .Enum("axisOptions", &T::axisOptions, {"Both", "Horizontal", "Vertical"})
      .Field("snapX", &T::snapX)
      .Field("snapY", &T::snapY)
      .Field("background", &T::background)
      .Field("handle", &T::handle);
}

/// The variable sticks' two more.
template <class T>
void ReflectVariableFields(TypeBuilder<T>& t) {
  t.Field("moveThreshold", &T::moveThreshold).Enum("joystickType", &T::joystickType, {"Fixed", "Floating", "Dynamic"});
}

}  // namespace eng::stick
