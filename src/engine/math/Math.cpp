/*
 * Implements the longer vector, quaternion, colour and matrix operations. Rotations are built from
 * an axis, Euler angles or a view direction, combined by multiplication, and applied to vectors;
 * TRS turns them into matrices and Decompose takes such matrices apart again. Products apply the
 * right-hand operand first, for quaternions and matrices alike. Degenerate input such as a zero
 * vector or a singular matrix mostly gets a fixed fallback value instead of a division by zero.
 */
#include "engine/math/Math.h"

#include <cstdlib>
#include <cstring>

namespace eng {

Vec2 Vec2::MoveTowards(Vec2 a, Vec2 b, float maxStep) {
  Vec2 d = b - a;
  float len = d.Length();
  // Returning b itself prevents overshoot and lets callers compare for arrival. The tiny-length
  // test also keeps the division below away from zero when maxStep is negative.
  if (len <= maxStep || len < 1e-7f) return b;
  return a + d / len * maxStep;
}

float Vec2::Angle(Vec2 a, Vec2 b) {
  float denom = std::sqrt(a.SqrLength() * b.SqrLength());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN; hence the
  // clamp.
  return std::acos(std::clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Vec3 Vec3::MoveTowards(Vec3 a, Vec3 b, float maxStep) {
  Vec3 d = b - a;
  float len = d.Length();
  if (len <= maxStep || len < 1e-7f) return b;
  return a + d / len * maxStep;
}

float Vec3::Angle(Vec3 a, Vec3 b) {
  float denom = std::sqrt(a.SqrLength() * b.SqrLength());
  if (denom < 1e-15f) return 0.0f;
  return std::acos(std::clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 n) {
  float sq = n.SqrLength();
  if (sq < 1e-15f) return v;
  // Dividing by the squared length lets n have any length: v (1, 2, 3) with n (0, 2, 0) gives (1,
  // 0, 3).
  return v - n * (Dot(v, n) / sq);
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 a = axis.Normalized();
  // A quaternion holds half the angle: 90 degrees about y becomes (0, 0.707, 0, 0.707).
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 d) {
  // EulerAngles undoes exactly this order of factors, so the two must change together.
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Rotates without building a matrix; this holds for unit quaternions only. With 90 degrees about
// y, (0, 0, 1) gives t = (1.414, 0, 0) and ends at (1, 0, 0).
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 q{x, y, z};
  Vec3 t = Vec3::Cross(q, v) * 2.0f;
  return v + t * w + Vec3::Cross(q, t);
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-9f) return {};
  return {x / l, y / l, z / l, w / l};
}

float Quat::Angle(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped and the result stays
  // within 0 to 180 degrees.
  float d = std::min(std::abs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  // Close to 1, acos magnifies rounding errors, so angles under about 0.16 degrees count as 0.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
  float d = Dot(a, b);
  // Negating b keeps its rotation but makes the blend take the shorter way round.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // For nearly equal rotations sin(th) approaches 0 and the division below would break down; a
  // normalised straight blend is close enough there.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.Normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat Quat::Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quat Quat::LookRotation(Vec3 f, Vec3 up) {
  f = f.Normalized();
  if (f.SqrLength() < 1e-12f) return {};
  Vec3 r = Vec3::Cross(up, f).Normalized();
  // Looking along up leaves no sideways direction. For the default up, x is perpendicular to f and
  // stands in.
  if (r.SqrLength() < 1e-12f) r = {1, 0, 0};
  Vec3 u = Vec3::Cross(f, r);
  float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  // The branches pick a quaternion component that is well away from zero, since s is four times
  // that component and divides the others. A half turn about y has trace -1, takes the m11 branch
  // with s = 4 and gives (0, 1, 0, 0).
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): q = Ry * Rx * Rz.
  Quat q = Normalized();
  float sinx = 2.0f * (q.w * q.x - q.y * q.z);
  float ex, ey, ez;
  // With x at plus or minus 90 degrees, y and z turn about the same axis. Their split is lost, so
  // z is set to 0 and y carries the whole turn.
  if (std::abs(sinx) >= 0.9999f) {
    ex = std::copysign(kPi / 2, sinx);
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0;
  } else {
    ex = std::asin(sinx);
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  auto wrap = [](float r) {
    float d = Repeat360(r * kRad2Deg);
    // An angle a hair below zero wraps to almost 360; it is reported as 0 so that an unrotated
    // axis reads 0.
    if (d > 359.9995f) d = 0;
    return d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

bool Color::FromHex(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  // Alpha starts at 255, so six digits mean opaque: "#FF8000" gives about (1, 0.5, 0, 1). out is
  // written only on success.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    char buf[3] = {text[1 + i * 2], text[2 + i * 2], 0};
    char* end = nullptr;
    unsigned long x = std::strtoul(buf, &end, 16);
    if (end != buf + 2) return false;
    v[i] = static_cast<unsigned>(x);
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r;
  // The first three columns are the rotated axes times their scale and the last is the
  // translation, so a point is scaled, then rotated, then moved.
  Vec3 ax = q * Vec3{1, 0, 0}, ay = q * Vec3{0, 1, 0}, az = q * Vec3{0, 0, 1};
  r.m[0][0] = ax.x * s.x; r.m[0][1] = ax.y * s.x; r.m[0][2] = ax.z * s.x; r.m[0][3] = 0;
  r.m[1][0] = ay.x * s.y; r.m[1][1] = ay.y * s.y; r.m[1][2] = ay.z * s.y; r.m[1][3] = 0;
  r.m[2][0] = az.x * s.z; r.m[2][1] = az.y * s.z; r.m[2][2] = az.z * s.z; r.m[2][3] = 0;
  r.m[3][0] = t.x; r.m[3][1] = t.y; r.m[3][2] = t.z; r.m[3][3] = 1;
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += m[k][row] * o.m[c][k];
      r.m[c][row] = v;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the translation column, as directions and offsets do not move with the origin.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::Inverse() const {
  // Gauss-Jordan on a row-major copy.
  float a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = m[c][r];
      a[r][c + 4] = r == c ? 1.0f : 0.0f;
    }
  for (int col = 0; col < 4; ++col) {
    int piv = col;
    // Takes the largest remaining entry of the column as pivot, which avoids a zero pivot where a
    // row swap helps and limits rounding errors.
    for (int r = col + 1; r < 4; ++r)
      if (std::abs(a[r][col]) > std::abs(a[piv][col])) piv = r;
    if (std::abs(a[piv][col]) < 1e-12f) return Mat4{};
    if (piv != col)
      for (int c = 0; c < 8; ++c) std::swap(a[piv][c], a[col][c]);
    // Copied before the loop, because the loop overwrites a[col][col] while later columns still
    // need the old value. The same goes for f below.
    float d = a[col][col];
    for (int c = 0; c < 8; ++c) a[col][c] /= d;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      float f = a[r][col];
      if (f == 0) continue;
      for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
    }
  }
  Mat4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.m[c][r] = a[r][c + 4];
  return out;
}

void Decompose(const Mat4& m, Vec3& t, Quat& r, Vec3& s) {
  t = m.Translation();
  Vec3 cx{m.m[0][0], m.m[0][1], m.m[0][2]}, cy{m.m[1][0], m.m[1][1], m.m[1][2]}, cz{m.m[2][0], m.m[2][1], m.m[2][2]};
  s = {cx.Length(), cy.Length(), cz.Length()};
  // A negative determinant means a mirror, which no rotation can express. The sign always goes to
  // x: scale (1, -2, 1) comes back as (-1, 2, 1) with a half turn about z.
  if (Vec3::Dot(Vec3::Cross(cx, cy), cz) < 0) s.x = -s.x;
  // A flattened axis has lost its direction, so the rotation falls back to identity; t and s are
  // already set.
  if (s.x == 0 || s.y == 0 || s.z == 0) {
    r = {};
    return;
  }
  cx = cx / s.x;
  cy = cy / s.y;
  cz = cz / s.z;
  float m00 = cx.x, m11 = cy.y, m22 = cz.z;
  float tr = m00 + m11 + m22;
  Quat q;
  if (tr > 0) {
    float k = std::sqrt(tr + 1.0f) * 2;
    q = {(cy.z - cz.y) / k, (cz.x - cx.z) / k, (cx.y - cy.x) / k, 0.25f * k};
  } else if (m00 > m11 && m00 > m22) {
    float k = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * k, (cy.x + cx.y) / k, (cz.x + cx.z) / k, (cy.z - cz.y) / k};
  } else if (m11 > m22) {
    float k = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(cy.x + cx.y) / k, 0.25f * k, (cz.y + cy.z) / k, (cz.x - cx.z) / k};
  } else {
    float k = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(cz.x + cx.z) / k, (cz.y + cy.z) / k, 0.25f * k, (cx.y - cy.x) / k};
  }
  r = q.Normalized();
}

float MoveTowards(float current, float target, float maxStep) {
  if (std::abs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}

float Repeat360(float d) {
  // fmod keeps the sign of its input: -30 stays -30 and becomes 330 below.
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  return r;
}

}  // namespace eng
