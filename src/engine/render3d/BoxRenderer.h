#pragma once
// BoxRenderer: a flat-shaded solid drawn by the 3D world pass through a
// perspective camera: a box, or a roof (a prism with its ridge along local x
// on top). Each face takes the colour (the top faces topColor when it is
// not transparent), lit by the scene's light, and an outline of a darker
// tone of its own colour when outlinePixels > 0.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SlotList.h"
#include "engine/math/Math.h"

namespace eng {

template <class T> class TypeBuilder;

class BoxRenderer : public Component {
 public:
  enum class Shape { Box, Roof };
  Shape shape = Shape::Box;
  Vec3 size{1, 1, 1};
  Vec3 center{};
  Color color{1, 1, 1, 1};
  Color topColor{0, 0, 0, 0};  // transparent: the top is `color` too
  float outlinePixels = 0;
  /// Lower draws first whatever the distance (the ground under everything).
  int sortingOrder = 0;

  /// Enabled renderers on active objects (unordered).
  static const std::vector<BoxRenderer*>& All();
  unsigned long long enableOrder() const { return seq_; }

  void OnEnable() override;
  void OnDisable() override;
  ~BoxRenderer() override;
  static void Reflect(TypeBuilder<BoxRenderer>& t);

 private:
  size_t slot_ = kNoSlot;
  unsigned long long seq_ = 0;  // enable order, breaks draw-order ties
  using List = SlotList<BoxRenderer, &BoxRenderer::slot_>;
  static List& Listed();
};

}  // namespace eng
