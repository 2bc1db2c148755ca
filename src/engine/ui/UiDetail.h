#pragma once
// Internal to ui/ and render/: how canvas space reaches the screen.
#include <algorithm>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace eng {
class Camera;
class Canvas;
class SceneObject;
}  // namespace eng

namespace eng::detail {

/// World -> screen (pixels, bottom-left); `cam` null = overlay (world x, y are pixels).
Vec2 WorldToScreen(const Camera* cam, Vec3 world);
/// The object's local (x, y) plane -> screen, through `cam` (affine for orthographic cameras).
Affine2 LocalToScreen(const SceneObject* obj, const Camera* cam);
/// Same, with the camera of the canvas the object is on.
Affine2 LocalToScreen(const SceneObject* obj);
/// The camera a graphic under `obj` is seen through (null = overlay).
const Camera* CameraFor(const SceneObject* obj);
/// Screen-aligned bounds of `local` mapped by `m`.
Rect ScreenBounds(const Affine2& m, const Rect& local);
Rect Intersect(const Rect& a, const Rect& b);

/// Keeps `c` in `list` once while `on` (enabled on an active object); `listed` remembers which.
template <class T>
void SetListed(std::vector<T*>& list, T* c, bool& listed, bool on) {
  if (on && !listed) list.push_back(c);
  if (!on && listed) std::erase(list, c);
  listed = on;
}

}  // namespace eng::detail
