/*
 * Lists the enabled boxes for the world pass and numbers them, so that boxes equal in every other
 * sort key draw in enable order.
 */
#include "engine/render3d/BoxRenderer.h"

#include "engine/data/Reflect.h"

namespace eng {
BoxRenderer::List& BoxRenderer::Listed() {
  static List list;
  return list;
}

const std::vector<BoxRenderer*>& BoxRenderer::All() { return Listed().items(); }

void BoxRenderer::OnEnable() {
  if (slot_ != kNoSlot) return;
  // Counts boxes alone: the numbers do not tell whether a box or a sprite was enabled first.
  static unsigned long long counter = 0;
  seq_ = ++counter;
  Listed().Add(this);
}

void BoxRenderer::OnDisable() { Listed().Remove(this); }

BoxRenderer::~BoxRenderer() { OnDisable(); }

void BoxRenderer::Reflect(TypeBuilder<BoxRenderer>& t) {
  t.Enum("shape", &BoxRenderer::shape, {"Box", "Roof"})
      .Field("size", &BoxRenderer::size)
      .Field("center", &BoxRenderer::center)
      .Field("color", &BoxRenderer::color)
      .Field("topColor", &BoxRenderer::topColor)
      .Field("outlinePixels", &BoxRenderer::outlinePixels)
      .Field("sortingOrder", &BoxRenderer::sortingOrder);
}

}  // namespace eng
