#pragma once
// Internal to ui/ and render/: the per-frame draw list of the canvases.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace eng {
class Camera;
class Graphic;
}  // namespace eng

namespace eng::detail {

struct UiItem {
  Graphic* graphic = nullptr;
  Affine2 toScreen;
  float alpha = 1;       // canvas-group product
  bool blocks = true;    // canvas groups let raycasts through when false
  bool visible = true;   // false for a mask's hidden graphic
  bool clipped = false;
  Rect clip;             // screen pixels
};

/// Graphics drawn by one sorting order: a root canvas or an overriding nested one.
struct UiBatch {
  bool overlay = false;
  int order = 0;
  int seq = 0;
  const Camera* cam = nullptr;
  std::vector<UiItem> items;  // hierarchy order
};

/// Batches in draw order (camera/world canvases, then overlays; by sorting order).
std::vector<UiBatch> BuildBatches();
bool ItemContains(const UiItem& item, Vec2 screen);
/// Draws the batches (layout must be current).
void DrawBatches(Renderer& r, const std::vector<UiBatch>& batches);

}  // namespace eng::detail
