/*
 * Keeps a shared list of enabled sprite renderers for the drawing code: enabling adds one with a
 * fresh order number, disabling or destruction takes it out.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/data/Reflect.h"

namespace eng {

SpriteRenderer::List& SpriteRenderer::Listed() {
  static List list;
  return list;
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return Listed().items(); }

Vec2 SpriteRenderer::size() const {
  Sprite* s = sprite.get();
  // 64 pixels at 32 per unit make 2 units; no sprite, or no positive scale to divide by, makes
  // zero.
  if (!s || s->pixelsPerUnit <= 0) return {0, 0};
  return {s->rect.width / s->pixelsPerUnit, s->rect.height / s->pixelsPerUnit};
}

void SpriteRenderer::OnEnable() {
  // A repeated call keeps the number it has.
  if (slot_ != kNoSlot) return;
  static unsigned long long counter = 0;
  seq_ = ++counter;
  Listed().Add(this);  // unordered: drawing sorts
}

void SpriteRenderer::OnDisable() { Listed().Remove(this); }

// The list holds raw pointers, so none may outlive its object.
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
