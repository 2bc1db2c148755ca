/*
 * Publishes the box's size to reflection and builds its world shape as a four-cornered polygon,
 * which lets it rotate with the object.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/data/Reflect.h"

namespace eng {

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
  t.Inherit<Collider2D>().Field("size", &BoxCollider2D::size);
}

void BoxCollider2D::BuildWorldShape(const detail::Affine2& w, detail::Shape2D& out) const {
  out.Clear();
  Vec2 h = size * 0.5f;
  // The corners go round the rectangle in order, not crosswise.
  Vec2 corners[4] = {w.Apply(offset + Vec2{-h.x, -h.y}), w.Apply(offset + Vec2{h.x, -h.y}),
                     w.Apply(offset + Vec2{h.x, h.y}), w.Apply(offset + Vec2{-h.x, h.y})};
  out.AddPiece(corners, 4);
  out.FinishPolygons();
}

}  // namespace eng
