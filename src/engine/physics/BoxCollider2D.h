#pragma once
// BoxCollider2D: a rectangle of `size` around `offset`, in local units.
#include "engine/physics/Collider2D.h"

namespace eng {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};

  static void Reflect(TypeBuilder<BoxCollider2D>& t);
  void BuildWorldShape(const detail::Affine2& world, detail::Shape2D& out) const override;

 protected:
  bool ShapeInputsChanged() const override { return size != seenSize_ || offset != seenOffset_; }
  void RememberShapeInputs() override {
    seenSize_ = size;
    seenOffset_ = offset;
  }

 private:
  Vec2 seenSize_, seenOffset_;
};

}  // namespace eng
