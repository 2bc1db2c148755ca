/*
 * Defines the plain value types that the rest of the maths is built on, with short operations
 * inline and longer ones in Math.cpp. They are copied freely, own nothing, and default to a
 * neutral value: zero vectors, identity rotation and matrix, opaque white. Angles in the interface
 * are degrees, while the trigonometry inside works in radians. Quaternions and matrices both
 * transform a vector by multiplying from the left, and a Mat4 made by TRS can be split again with
 * Decompose.
 */
#pragma once
// Small value types for the engine: vectors, quaternion, colour, rect, ray,
// and a 4x4 matrix for transform chains (UI may mirror around Y; the 3D play
// modes use the full rotations).
#include <algorithm>
#include <cmath>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares exactly, without a tolerance, so results reached by different calculations may differ
  // in the last bits.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  float SqrLength() const { return x * x + y * y; }
  // A vector too short to have a reliable direction gives zero rather than NaN. Callers such as
  // LookRotation test for that zero.
  Vec2 Normalized() const { float l = Length(); return l > 1e-6f ? *this / l : Vec2{}; }
  static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // The z part of the 3D cross product: positive when b lies counterclockwise of a with y up, zero
  // when they are parallel.
  static float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // t is clamped to 0..1, so the result never leaves the segment; LerpUnclamped extrapolates
  // instead.
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { t = std::clamp(t, 0.0f, 1.0f); return a + (b - a) * t; }
  static Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  static Vec2 MoveTowards(Vec2 a, Vec2 b, float maxStep);
  /// Unsigned angle in degrees between two vectors.
  static float Angle(Vec2 a, Vec2 b);
  // From (1, 0) to (0, 1) is 90, the other way round -90. Exactly opposite vectors have a zero
  // cross product and give +180.
  static float SignedAngle(Vec2 a, Vec2 b) { float s = Angle(a, b); return Cross(a, b) < 0 ? -s : s; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected and lands on the z = 0
  // plane.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  float SqrLength() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const { float l = Length(); return l > 1e-6f ? *this / l : Vec3{}; }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the operands sets the sign: Up cross Forward is Right, which LookRotation relies
  // on to build its axes.
  static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { t = std::clamp(t, 0.0f, 1.0f); return a + (b - a) * t; }
  static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static Vec3 MoveTowards(Vec3 a, Vec3 b, float maxStep);
  static float Angle(Vec3 a, Vec3 b);
  static Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// A rotation as axis times sin(half angle) in x, y, z and cos(half angle) in w. Rotating a vector
// and Inverse assume unit length, and nothing enforces it on the fields.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  static Quat Identity() { return {}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  /// Euler angles in degrees, applied z, then x, then y.
  static Quat Euler(Vec3 degrees);
  static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  static Quat Slerp(Quat a, Quat b, float t);
  static Quat SlerpUnclamped(Quat a, Quat b, float t);
  // For unit quaternions this is the cosine of half the angle between them, negative when the two
  // sit on opposite signs of the representation.
  static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Angle(Quat a, Quat b);
  Vec3 EulerAngles() const;  // degrees, each in [0, 360)
  // Flipping the axis inverts a unit quaternion without a division; any other length needs
  // Normalized first.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  Quat operator*(Quat o) const;
  Vec3 operator*(Vec3 v) const;
  // q and -q compare unequal although they rotate alike; use Angle to compare rotations.
  bool operator==(const Quat&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;  // unclamped until drawn
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // Tinting multiplies alpha too: two colours with alpha 0.5 give 0.25.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales alpha along with the colour channels, so dimming by 0.5 also makes the colour more
  // transparent.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr bool operator==(const Color&) const = default;
  static Color Lerp(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  /// From "#RRGGBB" or "#RRGGBBAA"; false when malformed.
  static bool FromHex(const char* text, Color& out);
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y = minimum corner
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // All four edges count as inside, so a point on an edge shared by two rects is in both.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // Strict comparisons: rects that merely touch do not overlap. Spans 0..10 and 10..20 share an
  // edge and give false.
  constexpr bool Overlaps(const Rect& o) const { return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax(); }
  constexpr bool operator==(const Rect&) const = default;
};

/// A half-line from origin along direction (unit length).
struct Ray {
  Vec3 origin;
  Vec3 direction;
  // distance is a true length only while direction has unit length, which the struct does not
  // enforce.
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Column-major 4x4 matrix (m[col][row]) used for transform chains.
struct Mat4 {
  // Each inner brace is a column, so m[3] holds the translation and not the bottom row.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  // a * b applies b first, so a parent's matrix goes on the left of its child's.
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  Mat4 Inverse() const;  // general inverse; identity when singular
  Vec3 Translation() const { return {m[3][0], m[3][1], m[3][2]}; }
  // The axes are columns as stored, with scale included: the length of AxisX is the x scale.
  // Normalise them for a pure direction.
  Vec3 AxisX() const { return {m[0][0], m[0][1], m[0][2]}; }
  Vec3 AxisY() const { return {m[1][0], m[1][1], m[1][2]}; }
  Vec3 AxisZ() const { return {m[2][0], m[2][1], m[2][2]}; }
};

/// Splits an affine matrix into translation, rotation and scale (a mirrored
/// matrix gets a negative x scale).
void Decompose(const Mat4& m, Vec3& t, Quat& r, Vec3& s);

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The inverse of Lerp: 15 between 10 and 20 gives 0.5, also with the ends swapped. An empty range
// gives 0 instead of dividing by zero, and values outside the range clamp to 0 or 1.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float current, float target, float maxStep);
/// Wraps an angle in degrees to [0, 360).
float Repeat360(float degrees);

}  // namespace eng
