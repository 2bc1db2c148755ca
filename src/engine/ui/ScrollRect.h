#pragma once
// ScrollRect: a scroll view. Dragging moves the content inside the viewport
// (horizontally and/or vertically); on release it keeps gliding with
// inertia (velocity decays by decelerationRate per second) and, when
// elastic, springs back inside its bounds over about `elasticity` seconds;
// clamped views never leave them. A drag that starts on a button inside
// the content takes the press from the button, so it does not click. Only
// gated by CanvasGroup interactable. Content moves through its anchored
// position, so the content should be a direct child of the viewport.
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

template <class T> class TypeBuilder;
class RectTransform;

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // own rect when unset
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity left after one second
  float scrollSensitivity = 1;
  /// Normalized position after each change.
  Signal<Vec2> onValueChanged;

  /// Content units per second.
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }
  /// 0..1 per axis; (0, 0) = left and bottom edges shown, vertical 1 = top.
  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float v);

  void OnDisable() override;
  void LateUpdate() override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  static void Reflect(TypeBuilder<ScrollRect>& t);

 private:
  RectTransform* viewRect() const;
  bool CanDrag(const PointerEventData& e) const;
  void UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 p);
  float NormalizedOn(int axis);
  void SetNormalizedOn(int axis, float v);

  Rect viewBounds_, contentBounds_;  // in the viewport's local space
  Rect prevViewBounds_, prevContentBounds_;
  Vec2 prevPosition_;
  Vec2 velocity_;
  Vec2 pointerStart_, contentStart_;
  bool dragging_ = false;
  bool hasPrev_ = false;
};

}  // namespace eng
