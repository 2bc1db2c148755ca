/*
 * Converts points between world space, screen pixels and viewport fractions, and keeps the list of
 * enabled cameras that main and allCameras search. Conversions pass through camera-local space,
 * where z is the depth along the viewing axis; the viewport methods scale by the pixel size and
 * use the screen ones. OnEnable and OnDisable keep the list current.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/platform/Application.h"

namespace eng {

namespace {
std::vector<Camera*>& Listed() {
  static std::vector<Camera*> list;
  return list;
}
}  // namespace

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight())); }
int Camera::pixelWidth() const { return std::max(1, Screen::width()); }
int Camera::pixelHeight() const { return std::max(1, Screen::height()); }

float Camera::unitsPerPixel() const {
  // orthographicSize is half the visible height: size 5 on 1000 pixels gives 0.01 units per pixel.
  return 2.0f * orthographicSize / static_cast<float>(pixelHeight());
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  Vec3 local;
  if (orthographic) {
    float upp = unitsPerPixel();
    local = {(screen.x - w / 2) * upp, (screen.y - h / 2) * upp, screen.z};
  } else {
    // Half the visible height at depth screen.z: 90 degrees at depth 10 gives 10, so on 1000
    // pixels k is 0.02. At depth 0 each pixel maps to the camera's own position.
    float halfH = std::tan(fieldOfView * 0.5f * kDeg2Rad) * screen.z;
    float k = 2.0f * halfH / h;
    local = {(screen.x - w / 2) * k, (screen.y - h / 2) * k, screen.z};
  }
  return transform()->position() + transform()->rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  Vec3 local = transform()->rotation().Inverse() * (world - transform()->position());
  if (orthographic) {
    float upp = unitsPerPixel();
    if (upp <= 0) return {w / 2, h / 2, local.z};
    return {local.x / upp + w / 2, local.y / upp + h / 2, local.z};
  }
  float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  // A point in the camera's plane has no projection, so the screen centre stands in for it.
  if (std::fabs(local.z) < 1e-6f || t <= 0) return {w / 2, h / 2, local.z};
  float f = (h / 2) / t;
  // With 90 degrees and 1000 x 1000 pixels f is 500, so local (2, 0, 10) lands at x = 600. A point
  // behind the camera still gets a pixel, mirrored; its negative z tells it apart.
  return {local.x / local.z * f + w / 2, local.y / local.z * f + h / 2, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  return ScreenToWorldPoint({v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z});
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 s = WorldToScreenPoint(world);
  return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  if (orthographic) {
    // Orthographic rays are parallel and start on the near plane; perspective rays start at the
    // camera and differ in direction.
    Vec3 o = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    return {o, (transform()->rotation() * Vec3{0, 0, 1}).Normalized()};
  }
  Vec3 o = transform()->position();
  Vec3 p = ScreenToWorldPoint({screen.x, screen.y, 1});
  return {o, (p - o).Normalized()};
}

Camera* Camera::main() {
  // The list is in enabling order, so of several tagged cameras the one enabled earliest wins.
  for (Camera* c : Listed())
    if (c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Listed())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // The stable sort keeps cameras of equal depth in enabling order.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

void Camera::OnEnable() {
  if (!listed_) Listed().push_back(this);
  listed_ = true;
}

void Camera::OnDisable() {
  if (listed_) std::erase(Listed(), this);
  listed_ = false;
}

Camera::~Camera() {
  // The list holds raw pointers, so a camera destroyed while listed must take itself out.
  if (listed_) std::erase(Listed(), this);
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("orthographic", &Camera::orthographic)
      .FieldAbove("orthographicSize", &Camera::orthographicSize, 0.0f)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth);
}

}  // namespace eng
