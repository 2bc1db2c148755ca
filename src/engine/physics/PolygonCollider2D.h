#pragma once
// PolygonCollider2D: an outline of local points (shifted by `offset`), convex
// or concave; concave outlines are split into triangles once per change.
// An outline that crosses itself is logged and replaced by its convex hull.
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;

  static void Reflect(TypeBuilder<PolygonCollider2D>& t);
  void BuildWorldShape(const detail::Affine2& world, detail::Shape2D& out) const override;

 protected:
  bool ShapeInputsChanged() const override { return !built_ || offset != seenOffset_ || points != cachedPoints_; }
  void RememberShapeInputs() override { seenOffset_ = offset; }

 private:
  void Rebuild() const;
  Vec2 seenOffset_;
  // Local convex pieces, rebuilt when `points` changes.
  mutable std::vector<Vec2> cachedPoints_;
  mutable std::vector<Vec2> pieceVerts_;
  mutable std::vector<uint32_t> pieceEnds_;
  mutable bool built_ = false;
};

}  // namespace eng
