#pragma once
// CircleCollider2D: a circle of `radius` around `offset`; the world radius
// uses the larger of the two axis scales, so the circle stays round.
#include "engine/physics/Collider2D.h"

namespace eng {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  static void Reflect(TypeBuilder<CircleCollider2D>& t);
  void BuildWorldShape(const detail::Affine2& world, detail::Shape2D& out) const override;

 protected:
  bool ShapeInputsChanged() const override { return radius != seenRadius_ || offset != seenOffset_; }
  void RememberShapeInputs() override {
    seenRadius_ = radius;
    seenOffset_ = offset;
  }

 private:
  float seenRadius_ = 0;
  Vec2 seenOffset_;
};

}  // namespace eng
