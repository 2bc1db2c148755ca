#pragma once
// The maths every on-screen stick shares (the package joysticks here and the
// game's touch sticks): the finger measured against the stick's base ring,
// the dead zone and the cut to length 1, snapping, the base placed under a
// finger, and the base a dynamic stick drags along.
//
// Units: `input` is the finger's offset from the ring's centre over the
// ring's radius, per axis (so the rim is 1); radii are in canvas units.
#include "engine/math/Math.h"

namespace eng {

class Camera;
class Canvas;
class RectTransform;

enum class AxisOptions { Both, Horizontal, Vertical };
enum class JoystickType { Fixed, Floating, Dynamic };

namespace stick {

/// The start-up pose: the ring pivots at its middle, the knob sits centred in it.
void PrepareParts(RectTransform* background, RectTransform* handle);
/// Puts the knob at input x radius x handleRange (per axis) from the ring's centre.
void PlaceHandle(RectTransform* handle, Vec2 input, Vec2 radius, float handleRange);

/// The camera a stick on `canvas` converts screen points with: the world
/// camera of a screen-space-camera canvas, otherwise none.
Camera* CameraFor(const Canvas* canvas);

struct Measure {
  Vec2 input;   // the finger over the radius, with the axis option applied
  Vec2 radius;  // half the ring's size
};
/// Steps 2 to 5 of a drag: centre, radius, raw input, axis option.
Measure MeasureFinger(Vec2 screen, const RectTransform& background, const Canvas& canvas, const Camera* cam,
                      AxisOptions axes);

/// The plain input rule: at or below the dead zone nothing, beyond 1 cut to 1.
Vec2 ApplyDeadZone(Vec2 input, float magnitude, Vec2 normalised, float deadZone);

/// The reported value of one axis when it snaps: -1, 0 or 1 (0 stays 0).
/// With both axes a stick points at one of eight directions (45-degree sectors).
float Snap(float value, bool horizontal, Vec2 input, AxisOptions axes);

/// How far a dynamic stick's base follows a finger beyond moveThreshold (zero within it).
Vec2 DynamicFollow(float magnitude, Vec2 normalised, Vec2 radius, float moveThreshold);

/// A screen point in `base`'s space as an anchored position for `background`
/// (a child of base); zero when the point cannot be mapped.
Vec2 ScreenPointToAnchoredPosition(Vec2 screen, const RectTransform& base, const RectTransform& background,
                                   const Camera* cam);

}  // namespace stick
}  // namespace eng
