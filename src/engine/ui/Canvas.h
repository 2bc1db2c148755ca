#pragma once
// Canvas, CanvasScaler, CanvasGroup and the screen <-> canvas conversions.
//
// A root canvas drives its own RectTransform: screen-overlay canvases place
// their world space on screen pixels (origin bottom-left); screen-camera
// canvases sit planeDistance in front of worldCamera, filling its view;
// world canvases keep their transform and are seen through the main camera.
// Draw order = canvas sorting (overlay canvases last), then hierarchy order.
// A nested canvas with overrideSorting draws (and is hit) by its own
// sortingOrder; without it, it is part of its parent's order.
//
// The layout pass (scaler, canvas rects, layout groups, anchoring) runs only
// when something it reads changed since it last ran: the screen size, a
// scaler, canvas or camera setting, a root canvas's placement, the object
// tree (objects added, removed, moved, reordered, activated; components
// added, removed, enabled), or what a layout group or content size fitter
// measures (children, their sizes, texts, sprites). Rect setters place their
// subtree at once. It is brought up to date before raycasts and drawing and
// at the end of every frame, so a frame with no change runs no pass.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {

template <class T> class TypeBuilder;
class Camera;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  // Asked for on every object up the chain by draws, raycasts and layout: objects remember it.
  static constexpr int kCachedSlot = 1;
  using CachedSlotType = Canvas;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;       // camera canvases; world canvases use it for events
  float planeDistance = 100;
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only
  float scaleFactor = 1;         // canvas units -> screen pixels; written by a CanvasScaler

  bool isRootCanvas() const;
  /// The outermost canvas above (or this).
  Canvas* rootCanvas() const;
  /// The order this canvas draws by: its own when root or overriding, else its parent's.
  int renderOrder() const;
  /// The camera that maps this canvas's world space to the screen (null = overlay, identity).
  Camera* eventCamera() const;

  /// Enabled canvases on active objects, in the order they were enabled.
  static const std::vector<Canvas*>& All();
  /// Graphics under `screen` (pixels, bottom-left origin), topmost first: enabled,
  /// on active objects, raycastTarget, inside their rect and every mask above,
  /// not under a CanvasGroup with blocksRaycasts off. Alpha 0 still hits.
  static std::vector<Graphic*> RaycastAll(Vec2 screen);
  /// Every drawable graphic in draw order (first drawn first).
  static std::vector<Graphic*> DrawList();
  /// Runs the layout pass now, changed or not.
  static void UpdateLayout();
  /// Runs the layout pass if anything it reads changed since it last ran.
  /// Settings written directly (texts, scaler and group fields, cameras) are
  /// looked at on the first call of a frame and by FrameEndLayout.
  static void EnsureLayout();
  /// EnsureLayout at the end of a frame, after all of the frame's code ran.
  static void FrameEndLayout();
  /// Makes the next EnsureLayout run the pass (for inputs the engine cannot see change).
  static void MarkLayoutDirty();
  /// Passes run so far (benchmarks and tests).
  static long long layoutPassCount();

  void OnEnable() override;
  void OnDisable() override;
  ~Canvas() override;
  static void Reflect(TypeBuilder<Canvas>& t);

 private:
  void Unlist();
  bool listed_ = false;
};

/// Scales a root canvas with the screen: by the reference resolution, matching
/// width (0) or height (1) or in between, on a log scale.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1;  // ConstantPixelSize
  Vec2 referenceResolution{1280, 720};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  float referencePixelsPerUnit = 100;

  /// The scale for a screen of `w` x `h` pixels.
  float ComputeScale(int w, int h) const;
  static void Reflect(TypeBuilder<CanvasScaler>& t);
};

/// Fades and gates a subtree. interactable gates buttons, sliders and scroll
/// views only; blocksRaycasts gates hits; alpha multiplies into descendants.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  /// Product of the enabled groups' alpha from `obj` upward (stops at ignoreParentGroups).
  static float AlphaFor(const SceneObject* obj);
  /// False when an enabled group from `obj` upward is not interactable.
  static bool InteractableFor(const SceneObject* obj);
  /// False when an enabled group from `obj` upward does not block raycasts.
  static bool BlocksRaycastsFor(const SceneObject* obj);
  /// Enabled groups on active objects.
  static const std::vector<CanvasGroup*>& All();
  void OnEnable() override;
  void OnDisable() override;
  ~CanvasGroup() override;
  static void Reflect(TypeBuilder<CanvasGroup>& t);

 private:
  bool listed_ = false;
};

/// Screen <-> rect conversions. `cam` null means screen-overlay mapping
/// (world x, y = screen pixels); pass the canvas's camera otherwise.
namespace RectTransformUtility {
Vec2 WorldToScreenPoint(const Camera* cam, Vec3 world);
/// Screen point -> point in rt's local space on its plane; false when the rect is degenerate.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vec2 screen, const Camera* cam, Vec2& local);
bool ScreenPointToWorldPointInRectangle(const RectTransform* rt, Vec2 screen, const Camera* cam, Vec3& world);
bool RectangleContainsScreenPoint(const RectTransform* rt, Vec2 screen, const Camera* cam = nullptr);
}  // namespace RectTransformUtility

/// Registers the visual UI components (RectTransform, Canvas, Image, Text, layout, ...).
void RegisterUiComponents();

}  // namespace eng
