#pragma once
// Camera: looks along its object's +z (forward) with y up. Orthographic by
// default: orthographicSize is half the view height in world units, the width
// follows the screen's aspect. Screen positions are pixels, origin
// bottom-left. The perspective mode (fieldOfView, vertical degrees) is kept
// for the 3D play modes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

template <class T> class TypeBuilder;

class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5;
  float fieldOfView = 60;       // perspective only
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  float depth = 0;              // lower draws first

  /// Width / height of the screen.
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  /// Screen (x, y) in pixels and z = distance in front of the camera -> world.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// World -> screen pixels; z = distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Ray ScreenPointToRay(Vec2 screen) const;
  /// World units per screen pixel at the view plane (orthographic).
  float unitsPerPixel() const;

  /// The first enabled camera tagged "MainCamera" (null when none).
  static Camera* main();
  /// Enabled cameras on active objects, by depth.
  static std::vector<Camera*> allCameras();

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;
  static void Reflect(TypeBuilder<Camera>& t);

 private:
  bool listed_ = false;
};

}  // namespace eng
