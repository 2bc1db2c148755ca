/*
 * Turns a finger's screen position into a stick value, and that value back into positions for the
 * knob and the base ring. MeasureFinger yields the raw input and the radius; the input's length
 * and direction then feed ApplyDeadZone and DynamicFollow, and PlaceHandle poses the knob. The
 * functions keep no state of their own and change nothing but the RectTransforms handed to
 * PrepareParts and PlaceHandle.
 */
#include "engine/joystick/StickMath.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng::stick {

// The middle pivot matters to MeasureFinger, which takes the background's position as the ring's
// centre.
void PrepareParts(RectTransform* background, RectTransform* handle) {
  if (background) background->SetPivot({0.5f, 0.5f});
  if (handle) {
    handle->SetAnchorMin({0.5f, 0.5f});
    handle->SetAnchorMax({0.5f, 0.5f});
    handle->SetPivot({0.5f, 0.5f});
    handle->SetAnchoredPosition({0, 0});
  }
}

void PlaceHandle(RectTransform* handle, Vec2 input, Vec2 radius, float handleRange) {
  if (handle) handle->SetAnchoredPosition({input.x * radius.x * handleRange, input.y * radius.y * handleRange});
}

Camera* CameraFor(const Canvas* canvas) {
  const Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
  if (root && root->renderMode == RenderMode::ScreenSpaceCamera) return root->worldCamera.get();
  return nullptr;
}

Measure MeasureFinger(Vec2 screen, const RectTransform& background, const Canvas& canvas, const Camera* cam,
                      AxisOptions axes) {
  Canvas::EnsureLayout();
  Vec2 centre = RectTransformUtility::WorldToScreenPoint(cam, background.gameObject()->position());
  Measure m;
  m.radius = background.sizeDelta() * 0.5f;
  const Canvas* root = canvas.rootCanvas();
  const float scale = root ? root->scaleFactor : canvas.scaleFactor;
  const Vec2 d = screen - centre;
  // The radius is scaled to screen pixels first: with radius 100 and scale 2, a finger 100 pixels
  // to the right reads 0.5. An axis with no radius reads 0 instead of dividing by zero.
  m.input = {m.radius.x * scale != 0 ? d.x / (m.radius.x * scale) : 0, m.radius.y * scale != 0 ? d.y / (m.radius.y * scale) : 0};
  if (axes == AxisOptions::Horizontal) m.input.y = 0;
  else if (axes == AxisOptions::Vertical) m.input.x = 0;
  return m;
}

Vec2 ApplyDeadZone(Vec2 input, float magnitude, Vec2 normalised, float deadZone) {
  if (magnitude <= deadZone) return {};
  return magnitude > 1 ? normalised : input;
}

float Snap(float value, bool horizontal, Vec2 input, AxisOptions axes) {
  if (value == 0) return 0;
  const float sign = value > 0 ? 1.0f : -1.0f;
  if (axes != AxisOptions::Both) return sign;
  // The angle is measured from straight up, 0 to 180 on either side; left or right comes from the
  // value's sign. At 10 degrees x snaps to 0 and y to 1, at 45 both keep their sign, at 90 y snaps
  // to 0.
  const float angle = Vec2::Angle(input, {0, 1});
  if (horizontal) return angle < 22.5f || angle > 157.5f ? 0.0f : sign;
  return angle > 67.5f && angle < 112.5f ? 0.0f : sign;
}

Vec2 DynamicFollow(float magnitude, Vec2 normalised, Vec2 radius, float moveThreshold) {
  if (magnitude <= moveThreshold) return {};
  // Length 1.5 with a threshold of 1 leaves 0.5 radii, so a ring of radius 50 moves 25 units.
  Vec2 d = normalised * (magnitude - moveThreshold);
  return {d.x * radius.x, d.y * radius.y};
}

Vec2 ScreenPointToAnchoredPosition(Vec2 screen, const RectTransform& base, const RectTransform& background,
                                   const Camera* cam) {
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(&base, screen, cam, local)) return {};
  const Rect r = base.rect();
  const Vec2 size{r.width, r.height};
  const Vec2 anchor = background.anchorMax(), pivot = base.pivot();
  // Moves the origin from the base's pivot to the background's anchor: in a 200 by 100 base with
  // pivot 0.5 and anchor 0, local (0, 0) becomes (100, 50).
  return {local.x - anchor.x * size.x + pivot.x * size.x, local.y - anchor.y * size.y + pivot.y * size.y};
}

}  // namespace eng::stick
