/*
 * Turns an outline of local points into convex pieces and fills a Shape2D with them in world
 * space. BuildWorldShape calls Rebuild only when the points differ from the cached copy, because
 * splitting costs far more than transforming. The pieces stay in local space without the offset,
 * so moving the object or changing the offset needs no new split.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

namespace eng {

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
  t.Inherit<Collider2D>().Field("points", &PolygonCollider2D::points);
}

void PolygonCollider2D::Rebuild() const {
  // Cached before the early returns, so a bad outline warns once per change and not on every shape
  // build.
  cachedPoints_ = points;
  built_ = true;
  pieceVerts_.clear();
  pieceEnds_.clear();
  const char* who = gameObject() ? gameObject()->name().c_str() : "?";
  if (points.size() < 3) {
    Log::Warning("PolygonCollider2D on \"", who, "\": ", points.size(), " points make no area; it never overlaps");
    return;
  }
  if (detail::IsConvex(points)) {
    pieceVerts_ = points;
    pieceEnds_.push_back(static_cast<uint32_t>(points.size()));
    return;
  }
  if (detail::Triangulate(points, pieceVerts_)) {
    for (size_t i = 3; i <= pieceVerts_.size(); i += 3) pieceEnds_.push_back(static_cast<uint32_t>(i));
    return;
  }
  Log::Warning("PolygonCollider2D on \"", who, "\": the outline crosses itself or has no area; using its convex hull");
  pieceVerts_ = detail::ConvexHull(points);
  // Points on one line give a two-point hull, which adds no piece.
  if (pieceVerts_.size() >= 3) pieceEnds_.push_back(static_cast<uint32_t>(pieceVerts_.size()));
}

void PolygonCollider2D::BuildWorldShape(const detail::Affine2& w, detail::Shape2D& out) const {
  if (!built_ || points != cachedPoints_) Rebuild();
  out.Clear();
  thread_local std::vector<Vec2> piece;
  uint32_t begin = 0;
  for (uint32_t end : pieceEnds_) {
    piece.clear();
    for (uint32_t i = begin; i < end; ++i) piece.push_back(w.Apply(pieceVerts_[i] + offset));
    out.AddPiece(piece.data(), piece.size());
    begin = end;
  }
  out.FinishPolygons();
}

}  // namespace eng
