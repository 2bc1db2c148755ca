#pragma once
// Internal to ui/ and render/: the per-frame draw list of the canvases.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace eng {
class Camera;
class Graphic;
class SceneObject;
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
  int clipNode = -1;     // the innermost clipping object above (UiFrame::clips), -1 for none
};

/// An object that clips what is below it (a mask or rect mask), and the one clipping it in turn.
struct UiClipNode {
  const SceneObject* obj = nullptr;
  const Camera* cam = nullptr;
  int parent = -1;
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
std::vector<UiBatch> BuildBatches(std::vector<UiClipNode>* clips = nullptr);
/// The screen rect of each clip node as its objects stand now.
std::vector<Rect> ClipRects(const std::vector<UiClipNode>& clips);
bool ItemContains(const UiItem& item, Vec2 screen);
/// Draws the batches (layout must be current).
void DrawBatches(Renderer& r, const std::vector<UiBatch>& batches);

}  // namespace eng::detail
