#pragma once
// Internal geometry of the 2D trigger physics: world-space shapes (a circle
// or a set of convex pieces), their overlap tests (separating axes), point
// containment, ray casts and the split of a concave outline into triangles.
// Touching is not overlapping: shapes must share some area.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace eng::detail {

/// The xy part of a world matrix: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Affine2 FromMatrix(const Mat4& m) {
    return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1]};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// Largest stretch of the two axes, for circle radii.
  float MaxAxisScale() const;
};

struct Shape2D {
  enum class Kind : uint8_t { None, Circle, Polygons };
  Kind kind = Kind::None;
  Vec2 center{};
  float radius = 0;
  std::vector<Vec2> verts;            // convex pieces, one after another
  std::vector<uint32_t> pieceEnds;    // end index into verts of each piece
  Rect aabb{};

  void Clear() {
    kind = Kind::None;
    verts.clear();
    pieceEnds.clear();
  }
  void SetCircle(Vec2 c, float r);
  /// Appends one convex piece; call FinishPolygons afterwards.
  void AddPiece(const Vec2* pts, size_t n);
  void FinishPolygons();
};

bool Overlaps(const Shape2D& a, const Shape2D& b);
bool Contains(const Shape2D& s, Vec2 p);
/// Nearest entry of the ray o + dir*t, t in [0, maxT] (dir unit length);
/// a ray starting inside hits at t = 0 with the normal facing back along the ray.
bool Raycast(const Shape2D& s, Vec2 o, Vec2 dir, float maxT, float& t, Vec2& normal);

bool IsConvex(const std::vector<Vec2>& poly);
/// Splits a simple polygon into triangles (3 points each, appended to `out`);
/// false when the outline crosses itself or has no area.
bool Triangulate(const std::vector<Vec2>& poly, std::vector<Vec2>& out);
/// Convex hull (counter-clockwise), for outlines that cannot be triangulated.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts);

}  // namespace eng::detail
