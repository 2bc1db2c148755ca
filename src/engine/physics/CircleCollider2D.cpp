/*
 * Publishes the radius to reflection and places the circle in world space for the base class's
 * queries and the physics step.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/data/Reflect.h"

namespace eng {

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
  t.Inherit<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

void CircleCollider2D::BuildWorldShape(const detail::Affine2& w, detail::Shape2D& out) const {
  out.SetCircle(w.Apply(offset), radius * w.MaxAxisScale());
}

}  // namespace eng
