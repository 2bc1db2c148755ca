#pragma once
// SpriteRenderer: draws a sprite in world space at its object's transform,
// sized sprite pixels / pixelsPerUnit, around the sprite's pivot. Drawn by
// the main camera before any canvas, by sortingOrder, then farther z first.
// Through a perspective camera the 3D layer draws it (sorted with the boxes,
// farther first), turned to the camera when billboard says so.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SlotList.h"
#include "engine/data/AssetRef.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"

namespace eng {

template <class T> class TypeBuilder;

class SpriteRenderer : public Component {
 public:
  AssetRef<Sprite> sprite;
  Color color{1, 1, 1, 1};  // tint and alpha; clamped only when drawn
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  /// Perspective cameras only: Upright turns the sprite about world up to
  /// face the camera (trees, hearts), Full lays it in the camera's image plane.
  enum class Billboard { None, Upright, Full };
  Billboard billboard = Billboard::None;

  /// World-space size of the sprite before the object's scale.
  Vec2 size() const;
  /// Increases each time a renderer is enabled; breaks draw-order ties.
  unsigned long long enableOrder() const { return seq_; }
  /// The enabled renderers on active objects (unordered).
  static const std::vector<SpriteRenderer*>& All();

  void OnEnable() override;
  void OnDisable() override;
  ~SpriteRenderer() override;
  static void Reflect(TypeBuilder<SpriteRenderer>& t);

 private:
  size_t slot_ = kNoSlot;
  unsigned long long seq_ = 0;  // enable order, breaks draw-order ties
  using List = SlotList<SpriteRenderer, &SpriteRenderer::slot_>;
  static List& Listed();
};

}  // namespace eng
