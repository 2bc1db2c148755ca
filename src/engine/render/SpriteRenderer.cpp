#include "engine/render/SpriteRenderer.h"

#include "engine/data/Reflect.h"

namespace eng {

namespace {
std::vector<SpriteRenderer*>& Listed() {
  static std::vector<SpriteRenderer*> list;
  return list;
}
constexpr size_t kNoSlot = static_cast<size_t>(-1);
}  // namespace

const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return Listed(); }

Vec2 SpriteRenderer::size() const {
  Sprite* s = sprite.get();
  if (!s || s->pixelsPerUnit <= 0) return {0, 0};
  return {s->rect.width / s->pixelsPerUnit, s->rect.height / s->pixelsPerUnit};
}

void SpriteRenderer::OnEnable() {
  if (slot_ != kNoSlot) return;
  static unsigned long long counter = 0;
  seq_ = ++counter;
  slot_ = Listed().size();
  Listed().push_back(this);
}

void SpriteRenderer::OnDisable() {
  if (slot_ == kNoSlot) return;
  // Swap-remove: the list is unordered, drawing sorts it.
  auto& l = Listed();
  l[slot_] = l.back();
  l[slot_]->slot_ = slot_;
  l.pop_back();
  slot_ = kNoSlot;
}

SpriteRenderer::~SpriteRenderer() { OnDisable(); }

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Enum("billboard", &SpriteRenderer::billboard, {"None", "Upright", "Full"});
}

}  // namespace eng
