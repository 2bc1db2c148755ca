#include "engine/render3d/BoxRenderer.h"

#include "engine/data/Reflect.h"

namespace eng {
namespace {

std::vector<BoxRenderer*>& Listed() {
  static std::vector<BoxRenderer*> list;
  return list;
}
constexpr size_t kNoSlot = static_cast<size_t>(-1);

}  // namespace

const std::vector<BoxRenderer*>& BoxRenderer::All() { return Listed(); }

void BoxRenderer::OnEnable() {
  if (slot_ != kNoSlot) return;
  static unsigned long long counter = 0;
  seq_ = ++counter;
  slot_ = Listed().size();
  Listed().push_back(this);
}

void BoxRenderer::OnDisable() {
  if (slot_ == kNoSlot) return;
  auto& l = Listed();
  l[slot_] = l.back();
  l[slot_]->slot_ = slot_;
  l.pop_back();
  slot_ = kNoSlot;
}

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
