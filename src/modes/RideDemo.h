#pragma once
// What the demo player does on the ambulance ride: which way it pushes the
// steering stick (toward the next heart ahead, else down the middle of the
// road, always onward) and when it taps the jump button (a puddle just
// ahead). It only reads the scene; the demo player's finger does the rest
// through the same sticks and buttons a child uses.
#include <optional>

#include "engine/math/Math.h"

namespace eng {
class SceneObject;
}

namespace hc {

struct RideDemoStep {
  eng::Vec2 stick;            // wanted deflection, length <= 1 (x right, y up)
  bool jump = false;          // tap the jump button now
};

/// The ride's next demo step, or none when no ride is being played.
std::optional<RideDemoStep> NextRideDemoStep();

/// The ride's controls a finger presses: the steering stick's base ring and
/// the jump button (null while the ride has none).
eng::SceneObject* RideDemoStick();
eng::SceneObject* RideDemoJumpButton();

}  // namespace hc
