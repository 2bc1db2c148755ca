/*
 * Finds where a ray first hits a placed box or finite plane, and how far a sphere must move to
 * leave one. Colliders enter a shared list when enabled and leave it when disabled or destroyed;
 * queries elsewhere walk that list. A shape query builds a Frame afresh from the object's matrix,
 * works along its unit axes, and gives its normal or push in world space. No placement is cached
 * here, so a moved object needs no extra call.
 */
#include "engine/physics3d/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/data/Reflect.h"

namespace eng {
namespace {

/// A collider's placement: the shape centre and its unit axes with their scale.
struct Frame {
  Vec3 origin;
  Vec3 axis[3];
  float scale[3];
  // The axes have unit length, so the result is in world units and the scale is not divided out.
  // Callers scale the half sizes instead.
  Vec3 ToLocal(Vec3 world) const {
    Vec3 d = world - origin;
    return {Vec3::Dot(d, axis[0]), Vec3::Dot(d, axis[1]), Vec3::Dot(d, axis[2])};
  }
  Vec3 ToWorldVector(Vec3 v) const { return axis[0] * v.x + axis[1] * v.y + axis[2] * v.z; }
};

Frame FrameOf(const SceneObject* obj, Vec3 center) {
  const Mat4& m = obj->localToWorld();
  Frame f;
  f.origin = m.MultiplyPoint(center);
  const Vec3 cols[3] = {m.AxisX(), m.AxisY(), m.AxisZ()};
  const Vec3 units[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    float len = cols[i].Length();
    f.scale[i] = len;
    // A flattened axis still has a direction: the object's rotation gives it.
    f.axis[i] = len > 1e-9f ? cols[i] / len : obj->rotation() * units[i];
  }
  return f;
}

float Get(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// A box reaches along a world axis as far as its three half edges together project onto it: half
// sizes of 1 turned 45 degrees about y give 0.71 + 0.71 = 1.41 in x.
Bounds3 BoundsOf(const Frame& f, Vec3 half) {
  Vec3 e;
  for (int i = 0; i < 3; ++i) {
    Vec3 a = f.axis[i] * Get(half, i);
    e += Vec3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
  }
  constexpr float kPad = 1e-4f;  // flat shapes still overlap what touches them
  e += Vec3{kPad, kPad, kPad};
  return {f.origin - e, f.origin + e};
}

}  // namespace

SceneObject* RaycastHit::transform() const { return collider ? collider->gameObject() : nullptr; }

// ---------------------------------------------------------------- Collider

Collider::List& Collider::Listed() {
  // Built on first use, so it exists before the first collider is added, whatever the order of
  // static initialisation.
  static List list;
  return list;
}

const std::vector<Collider*>& Collider::All() { return Listed().items(); }

void Collider::OnEnable() { Listed().Add(this); }

void Collider::OnDisable() { Listed().Remove(this); }

// A destroyed collider left in the list would be a dangling pointer for whoever walks All().
Collider::~Collider() { Listed().Remove(this); }

void Collider::Reflect(TypeBuilder<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

// ---------------------------------------------------------------- BoxCollider

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  Frame f = FrameOf(gameObject(), center);
  Vec3 half{std::fabs(size.x) * f.scale[0] / 2, std::fabs(size.y) * f.scale[1] / 2, std::fabs(size.z) * f.scale[2] / 2};
  Vec3 o = f.ToLocal(ray.origin);
  Vec3 d{Vec3::Dot(ray.direction, f.axis[0]), Vec3::Dot(ray.direction, f.axis[1]), Vec3::Dot(ray.direction, f.axis[2])};
  float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
  int enter = -1;
  // Slab test: the ray is inside the box between the last entry and the first exit over the three
  // axes. For a unit cube at the origin, a ray from x = -3 along +x enters at 2.5 and leaves at
  // 3.5.
  for (int i = 0; i < 3; ++i) {
    float oi = Get(o, i), di = Get(d, i), hi = Get(half, i);
    // Parallel to this pair of faces: dividing would blow up, and a ray starting outside them can
    // never get between them.
    if (std::fabs(di) < 1e-9f) {
      if (std::fabs(oi) > hi) return false;
      continue;
    }
    float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
    if (t1 > t2) std::swap(t1, t2);
    // The axis entered last is the face that is hit, so it gives the normal.
    if (t1 > tmin) {
      tmin = t1;
      enter = i;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // Starting inside (or the box behind the ray): no hit, as a solid seen from within.
  if (enter < 0 || tmin < 0 || tmin > maxDistance) return false;
  Vec3 n{};
  (enter == 0 ? n.x : enter == 1 ? n.y : n.z) = Get(d, enter) > 0 ? -1.0f : 1.0f;
  // This is a distance only when the ray's direction has unit length.
  hit.distance = tmin;
  hit.point = ray.GetPoint(tmin);
  hit.normal = f.ToWorldVector(n);
  hit.collider = const_cast<BoxCollider*>(this);
  return true;
}

bool BoxCollider::SphereContact(Vec3 centre, float radius, Vec3& push) const {
  Frame f = FrameOf(gameObject(), center);
  Vec3 half{std::fabs(size.x) * f.scale[0] / 2, std::fabs(size.y) * f.scale[1] / 2, std::fabs(size.z) * f.scale[2] / 2};
  Vec3 p = f.ToLocal(centre);
  Vec3 q{std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y), std::clamp(p.z, -half.z, half.z)};
  Vec3 diff = p - q;
  float d2 = diff.SqrLength();
  if (d2 >= radius * radius) return false;
  // Closer than this, the difference is too short to give a direction, so a centre on the surface
  // is handled like one inside.
  if (d2 > 1e-12f) {
    float d = std::sqrt(d2);
    push = f.ToWorldVector(diff / d) * (radius - d);
    return true;
  }
  // The centre is inside: out through the nearest face.
  int axis = 0;
  float best = half.x - std::fabs(p.x);
  for (int i = 1; i < 3; ++i)
    if (float pen = Get(half, i) - std::fabs(Get(p, i)); pen < best) {
      best = pen;
      axis = i;
    }
  Vec3 n{};
  (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = Get(p, axis) >= 0 ? 1.0f : -1.0f;
  // To the face, then a radius beyond: with half.x 0.5, p.x 0.3 and radius 0.5 the push is 0.2 +
  // 0.5, which puts the centre at 1.0.
  push = f.ToWorldVector(n) * (best + radius);
  return true;
}

Bounds3 BoxCollider::bounds() const {
  Frame f = FrameOf(gameObject(), center);
  return BoundsOf(f, {std::fabs(size.x) * f.scale[0] / 2, std::fabs(size.y) * f.scale[1] / 2,
                      std::fabs(size.z) * f.scale[2] / 2});
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) { t.Inherit<Collider>().Field("size", &BoxCollider::size); }

// ---------------------------------------------------------------- PlaneCollider

bool PlaneCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  Frame f = FrameOf(gameObject(), center);
  const Vec3 n = f.axis[1];
  float denom = Vec3::Dot(ray.direction, n);
  if (denom > -1e-9f) return false;  // parallel, or coming from behind
  float t = Vec3::Dot(f.origin - ray.origin, n) / denom;
  if (t < 0 || t > maxDistance) return false;
  Vec3 p = ray.GetPoint(t);
  Vec3 l = f.ToLocal(p);
  // The rectangle lies in x-z, so size.y is its extent along local z and takes the z scale.
  if (std::fabs(l.x) > std::fabs(size.x) * f.scale[0] / 2 || std::fabs(l.z) > std::fabs(size.y) * f.scale[2] / 2) return false;
  hit.distance = t;
  hit.point = p;
  hit.normal = n;
  hit.collider = const_cast<PlaneCollider*>(this);
  return true;
}

bool PlaneCollider::SphereContact(Vec3 centre, float radius, Vec3& push) const {
  Frame f = FrameOf(gameObject(), center);
  const float hx = std::fabs(size.x) * f.scale[0] / 2, hz = std::fabs(size.y) * f.scale[2] / 2;
  Vec3 l = f.ToLocal(centre);
  const Vec3 n = f.axis[1];
  if (l.y >= 0) {
    // Nearest point of the rectangle; past an edge the push therefore leans outwards instead of
    // following the normal.
    Vec3 q{std::clamp(l.x, -hx, hx), 0, std::clamp(l.z, -hz, hz)};
    Vec3 diff = l - q;
    float d2 = diff.SqrLength();
    if (d2 >= radius * radius) return false;
    if (d2 < 1e-12f) {
      push = n * radius;
      return true;
    }
    float d = std::sqrt(d2);
    push = f.ToWorldVector(diff / d) * (radius - d);
    return true;
  }
  // Behind the plane only a centre directly under the rectangle is caught. At l.y = -0.2 with
  // radius 0.5 the push is 0.7, leaving the centre 0.5 in front.
  if (l.y <= -radius || std::fabs(l.x) > hx || std::fabs(l.z) > hz) return false;
  push = n * (radius - l.y);
  return true;
}

Bounds3 PlaneCollider::bounds() const {
  Frame f = FrameOf(gameObject(), center);
  return BoundsOf(f, {std::fabs(size.x) * f.scale[0] / 2, 0, std::fabs(size.y) * f.scale[2] / 2});
}

void PlaneCollider::Reflect(TypeBuilder<PlaneCollider>& t) { t.Inherit<Collider>().Field("size", &PlaneCollider::size); }

}  // namespace eng
