/*
 * Answers overlap, containment and ray queries on world-space shapes and prepares raw outlines for
 * them. A shape is filled by SetCircle, or by AddPiece calls closed with FinishPolygons; `kind`
 * stays None until that succeeds, and the queries test it before reading anything else. Polygon
 * queries run a per-piece helper through ForEachPiece and stop at the first hit, except Raycast,
 * which visits every piece to find the nearest. IsConvex, Triangulate and ConvexHull work on plain
 * point lists, before a shape exists.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::detail {
namespace {

constexpr float kAreaEps = 1e-10f;

// Shoelace sum: positive for counter-clockwise points, negative for clockwise. The unit square
// gives 1 or -1.
float SignedArea(const Vec2* p, size_t n) {
  float a = 0;
  for (size_t i = 0; i < n; ++i) a += Vec2::Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

bool AabbOverlap(const Rect& a, const Rect& b) { return a.Overlaps(b); }

// True when some edge normal of `a` separates the two pieces (touching separates).
bool SeparatedByAxesOf(const Vec2* a, size_t na, const Vec2* b, size_t nb) {
  for (size_t i = 0; i < na; ++i) {
    Vec2 e = a[(i + 1) % na] - a[i];
    Vec2 n{-e.y, e.x};
    // A repeated point gives a zero normal, which would project both pieces to 0 and pass the `<=`
    // test below as a false separation.
    if (n.SqrLength() < 1e-20f) continue;
    float minA = std::numeric_limits<float>::max(), maxA = -minA, minB = minA, maxB = -minA;
    for (size_t k = 0; k < na; ++k) {
      float d = Vec2::Dot(n, a[k]);
      minA = std::min(minA, d);
      maxA = std::max(maxA, d);
    }
    for (size_t k = 0; k < nb; ++k) {
      float d = Vec2::Dot(n, b[k]);
      minB = std::min(minB, d);
      maxB = std::max(maxB, d);
    }
    // Intervals 0..1 and 1..2 meet at 1 and count as separated. The normal needs no unit length,
    // since it scales both intervals alike.
    if (maxA <= minB || maxB <= minA) return true;
  }
  return false;
}

// Both calls are needed: the separating axis of two convex pieces may be an edge normal of only
// one of them.
bool PieceOverlap(const Vec2* a, size_t na, const Vec2* b, size_t nb) {
  return !SeparatedByAxesOf(a, na, b, nb) && !SeparatedByAxesOf(b, nb, a, na);
}

// Boundary counts as inside.
bool PieceContains(const Vec2* p, size_t n, Vec2 q) {
  // Either winding works, since only mixed signs reject. A point on an edge gives a zero cross
  // product and sets neither flag.
  bool pos = false, neg = false;
  for (size_t i = 0; i < n; ++i) {
    float c = Vec2::Cross(p[(i + 1) % n] - p[i], q - p[i]);
    if (c > 0) pos = true;
    if (c < 0) neg = true;
    if (pos && neg) return false;
  }
  return true;
}

float SegmentDistSq(Vec2 a, Vec2 b, Vec2 p) {
  Vec2 ab = b - a;
  float len = ab.SqrLength();
  // Clamping keeps the nearest point on the segment. For (0,0)-(4,0) and p = (6,1), t is 24/16 =
  // 1.5, clamped to 1, so the squared distance is 5. A zero-length segment measures from `a`.
  float t = len > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
  return (a + ab * t - p).SqrLength();
}

bool PieceCircleOverlap(const Vec2* p, size_t n, Vec2 c, float r) {
  // Catches a small circle deep inside the piece, which comes near no edge.
  if (PieceContains(p, n, c)) return true;
  float r2 = r * r;
  for (size_t i = 0; i < n; ++i)
    if (SegmentDistSq(p[i], p[(i + 1) % n], c) < r2) return true;
  return false;
}

// `fn` returns true to stop the walk. Each piece starts where the previous one ended.
template <class Fn>
void ForEachPiece(const Shape2D& s, Fn&& fn) {
  uint32_t begin = 0;
  for (uint32_t end : s.pieceEnds) {
    if (fn(s.verts.data() + begin, static_cast<size_t>(end - begin))) return;
    begin = end;
  }
}

bool PieceRaycast(const Vec2* p, size_t n, Vec2 o, Vec2 dir, float maxT, float& tOut, Vec2& normalOut) {
  // Cyrus-Beck clipping of the ray against each edge's half plane.
  float orient = SignedArea(p, n) > 0 ? 1.0f : -1.0f;
  float tEnter = -std::numeric_limits<float>::max(), tLeave = maxT;
  Vec2 enterNormal{};
  for (size_t i = 0; i < n; ++i) {
    Vec2 e = p[(i + 1) % n] - p[i];
    Vec2 nrm = Vec2{e.y, -e.x} * orient;  // outward
    float len = nrm.Length();
    if (len < 1e-12f) continue;
    nrm = nrm / len;
    float num = Vec2::Dot(nrm, p[i] - o);  // >= 0 while o is on the inner side
    float den = Vec2::Dot(nrm, dir);
    if (std::abs(den) < 1e-12f) {
      if (num < 0) return false;  // parallel and outside this edge
      continue;
    }
    // A negative `den` means the ray enters this half plane, a positive one that it leaves. For
    // the unit square, origin (-2, 0.5) and direction (1, 0), the left edge gives enter 2 and the
    // right edge leave 3, so the hit is at 2 with normal (-1, 0).
    float t = num / den;
    if (den < 0) {
      if (t > tEnter) {
        tEnter = t;
        enterNormal = nrm;
      }
    } else {
      tLeave = std::min(tLeave, t);
    }
    if (tEnter > tLeave) return false;
  }
  if (tLeave < 0) return false;  // behind the origin
  if (tEnter <= 0) {             // starts inside
    tOut = 0;
    normalOut = -dir;
  } else {
    tOut = tEnter;
    normalOut = enterNormal;
  }
  return true;
}

}  // namespace

// Measures the images of the x and y unit vectors, so rotation does not matter: scales 2 and 3
// give 3 at any angle.
float Affine2::MaxAxisScale() const {
  return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d));
}

void Shape2D::SetCircle(Vec2 c, float r) {
  Clear();
  // Written as `!(r > 0)` so that NaN is refused too. Clear has already set the kind to None, so a
  // refused circle hits nothing.
  if (!(r > 0) || !std::isfinite(r) || !std::isfinite(c.x) || !std::isfinite(c.y)) return;
  kind = Kind::Circle;
  center = c;
  radius = r;
  aabb = {c.x - r, c.y - r, 2 * r, 2 * r};
}

void Shape2D::AddPiece(const Vec2* pts, size_t n) {
  if (n < 3 || std::abs(SignedArea(pts, n)) < kAreaEps) return;  // no area: never overlaps
  // NaN coordinates pass the area test, because comparisons with NaN are false. Checking every
  // point before the insert keeps a partial piece out of `verts`.
  for (size_t i = 0; i < n; ++i)
    if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return;
  verts.insert(verts.end(), pts, pts + n);
  pieceEnds.push_back(static_cast<uint32_t>(verts.size()));
}

void Shape2D::FinishPolygons() {
  if (pieceEnds.empty()) {
    kind = Kind::None;
    return;
  }
  kind = Kind::Polygons;
  float minX = verts[0].x, maxX = minX, minY = verts[0].y, maxY = minY;
  for (const Vec2& v : verts) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  aabb = {minX, minY, maxX - minX, maxY - minY};
}

bool Overlaps(const Shape2D& a, const Shape2D& b) {
  using K = Shape2D::Kind;
  if (a.kind == K::None || b.kind == K::None || !AabbOverlap(a.aabb, b.aabb)) return false;
  if (a.kind == K::Circle && b.kind == K::Circle) {
    // Radii 1 and 2 with centres 3 apart compare 9 < 9, so touching circles do not overlap.
    float r = a.radius + b.radius;
    return (a.center - b.center).SqrLength() < r * r;
  }
  if (a.kind == K::Circle || b.kind == K::Circle) {
    const Shape2D& c = a.kind == K::Circle ? a : b;
    const Shape2D& p = a.kind == K::Circle ? b : a;
    bool hit = false;
    ForEachPiece(p, [&](const Vec2* v, size_t n) { return hit = PieceCircleOverlap(v, n, c.center, c.radius); });
    return hit;
  }
  bool hit = false;
  ForEachPiece(a, [&](const Vec2* va, size_t na) {
    ForEachPiece(b, [&](const Vec2* vb, size_t nb) { return hit = PieceOverlap(va, na, vb, nb); });
    // The inner walk's stop ends only that walk; returning `hit` ends the outer one as well.
    return hit;
  });
  return hit;
}

bool Contains(const Shape2D& s, Vec2 p) {
  using K = Shape2D::Kind;
  if (s.kind == K::None || !s.aabb.Contains(p)) return false;
  if (s.kind == K::Circle) return (p - s.center).SqrLength() <= s.radius * s.radius;
  bool in = false;
  ForEachPiece(s, [&](const Vec2* v, size_t n) { return in = PieceContains(v, n, p); });
  return in;
}

bool Raycast(const Shape2D& s, Vec2 o, Vec2 dir, float maxT, float& t, Vec2& normal) {
  using K = Shape2D::Kind;
  if (s.kind == K::None) return false;
  if (s.kind == K::Circle) {
    Vec2 m = o - s.center;
    // Solves t² + 2bt + c = 0, which holds only for a unit `dir`. From (-5, 0) along (1, 0) to a
    // unit circle at the origin, b = -5, c = 24 and disc = 1, so the hit is at 5 - 1 = 4. With the
    // origin outside, b > 0 means the circle lies behind.
    float b = Vec2::Dot(m, dir);
    float c = m.SqrLength() - s.radius * s.radius;
    if (c <= 0) {
      t = 0;
      normal = -dir;
      return true;
    }
    if (b > 0) return false;
    float disc = b * b - c;
    if (disc < 0) return false;
    float hitT = -b - std::sqrt(disc);
    if (hitT > maxT) return false;
    t = std::max(hitT, 0.0f);
    normal = (o + dir * t - s.center).Normalized();
    return true;
  }
  bool any = false;
  float best = maxT;
  ForEachPiece(s, [&](const Vec2* v, size_t n) {
    float pt;
    Vec2 pn;
    // `best` also limits the next cast, so farther pieces drop out early. On a tie the earlier
    // piece keeps its normal; without a hit, `t` and `normal` stay untouched.
    if (PieceRaycast(v, n, o, dir, best, pt, pn) && (!any || pt < best)) {
      any = true;
      best = pt;
      normal = pn;
    }
    return false;
  });
  if (any) t = best;
  return any;
}

bool IsConvex(const std::vector<Vec2>& poly) {
  size_t n = poly.size();
  if (n < 3) return false;
  // Every turn the same way and one full turn in total (a pentagram turns twice).
  float sign = 0, turning = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec2 e1 = poly[(i + 1) % n] - poly[i];
    Vec2 e2 = poly[(i + 2) % n] - poly[(i + 1) % n];
    float c = Vec2::Cross(e1, e2);
    if (std::abs(c) > 1e-12f) {
      if (sign == 0) sign = c > 0 ? 1.0f : -1.0f;
      if (c * sign < 0) return false;
    }
    // A square adds four quarter turns, 2π in total; clockwise outlines give -2π, hence the outer
    // abs below.
    turning += std::atan2(c, Vec2::Dot(e1, e2));
  }
  // `sign` stays 0 when no corner bends to a side, which rejects an outline flat on one line
  // whatever its turning adds up to.
  return sign != 0 && std::abs(std::abs(turning) - 2 * kPi) < 0.01f;
}

// Ear clipping: cuts off a convex corner whose triangle holds no other outline point, then starts
// again on the rest. Each pass removes one index or gives up, so the loop ends.
bool Triangulate(const std::vector<Vec2>& poly, std::vector<Vec2>& out) {
  size_t n = poly.size();
  if (n < 3) return false;
  float area = SignedArea(poly.data(), n);
  if (std::abs(area) < kAreaEps) return false;
  float orient = area > 0 ? 1.0f : -1.0f;
  std::vector<size_t> idx(n);
  for (size_t i = 0; i < n; ++i) idx[i] = i;
  // `out` may already hold triangles; failures cut it back to this size and leave those intact.
  size_t emitted = out.size();
  while (idx.size() > 3) {
    bool clipped = false;
    size_t m = idx.size();
    for (size_t i = 0; i < m && !clipped; ++i) {
      Vec2 a = poly[idx[(i + m - 1) % m]], b = poly[idx[i]], c = poly[idx[(i + 1) % m]];
      float turn = Vec2::Cross(b - a, c - b) * orient;
      if (std::abs(turn) < 1e-12f) {  // collinear point: drop it
        idx.erase(idx.begin() + static_cast<long>(i));
        clipped = true;
        break;
      }
      if (turn < 0) continue;  // reflex corner
      bool empty = true;
      for (size_t k = 0; k < m && empty; ++k) {
        if (k == i || k == (i + 1) % m || k == (i + m - 1) % m) continue;
        Vec2 p = poly[idx[k]];
        // Compared by value, because an outline may visit the same position twice and
        // PieceContains counts the boundary as inside, which would block a valid ear.
        if (p == a || p == b || p == c) continue;
        Vec2 tri[3] = {a, b, c};
        if (PieceContains(tri, 3, p)) empty = false;
      }
      if (!empty) continue;
      out.push_back(a);
      out.push_back(b);
      out.push_back(c);
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
    }
    if (!clipped) {
      out.resize(emitted);
      return false;
    }
  }
  Vec2 last[3] = {poly[idx[0]], poly[idx[1]], poly[idx[2]]};
  if (std::abs(SignedArea(last, 3)) >= kAreaEps) out.insert(out.end(), last, last + 3);
  // The triangles must cover the outline's area; a crossing outline does not add up.
  float sum = 0;
  for (size_t i = emitted; i + 2 < out.size(); i += 3) sum += std::abs(SignedArea(&out[i], 3));
  // Allows a 0.1% rounding difference: an outline of area 2 may be off by 0.002.
  if (std::abs(sum - std::abs(area)) > 1e-3f * std::abs(area)) {
    out.resize(emitted);
    return false;
  }
  return out.size() > emitted;
}

// Monotone chain: the sorted points are walked forward for the lower side and backward for the
// upper. Popping on `<= 0` also removes points in the middle of a straight side.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return pts;
  std::vector<Vec2> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Vec2::Cross(hull[k - 1] - hull[k - 2], pts[i] - hull[k - 2]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // `t` keeps the backward walk from popping the finished lower side.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Vec2::Cross(hull[k - 1] - hull[k - 2], pts[i - 1] - hull[k - 2]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The backward walk ends on the starting point again, so the last entry is dropped.
  hull.resize(k - 1);
  return hull;
}

}  // namespace eng::detail
