#pragma once
// RectTransform: a rectangle laid out inside the parent's rectangle.
//
// anchorMin/anchorMax are normalised points of the parent rect; pivot is the
// normalised point of this rect that sits at anchoredPosition from the anchor
// reference point; sizeDelta is the size beyond the anchors' span. The
// object's localPosition (x, y) is written from these (z is left alone), so
// SceneObject transforms, world positions, rotations (Euler (0,180,0)
// mirrors) and scales (-1,1,1 mirrors) keep working. Moving the object's
// transform directly is picked up as a new anchoredPosition.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

template <class T> class TypeBuilder;

class RectTransform : public Component {
 public:
  // Every UI object has one and layout asks for it constantly: objects remember it.
  static constexpr int kCachedSlot = 0;
  using CachedSlotType = RectTransform;

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const;
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  /// Changes the pivot without moving the anchors; the rect moves (as the engine would).
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  /// Lower-left corner relative to the lower-left anchor.
  Vec2 offsetMin() const;
  /// Upper-right corner relative to the upper-right anchor.
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  /// Width/height along one axis from anchors (0 = x, 1 = y).
  void SetSizeWithCurrentAnchors(int axis, float size);

  /// The rectangle in local space (origin at the pivot).
  Rect rect() const;
  /// The parent's rect size (the screen-derived size for a canvas root).
  Vec2 parentSize() const;
  /// World corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 out[4]) const;
  void GetLocalCorners(Vec3 out[4]) const;

  /// Writes localPosition from the anchoring now (setters do this already;
  /// the layout pass calls it for every rect each frame).
  void Apply();
  /// Stores the offset without moving the object (copies of templates).
  void InitAnchoredPosition(Vec2 v) { anchoredPosition_ = v; hasWritten_ = false; }
  /// Set by canvases and layout groups that drive this rect.
  void SetDrivenSize(Vec2 size) { sizeDelta_ = size; Apply(); }

  void Awake() override;
  static void Reflect(TypeBuilder<RectTransform>& t);

 private:
  void SyncFromTransform() const;
  Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  mutable Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  // What Apply last wrote, so a direct transform move can be told apart.
  mutable Vec2 written_{};
  mutable Vec2 writtenRef_{};
  mutable const SceneObject* writtenParent_ = nullptr;
  mutable bool hasWritten_ = false;
};

}  // namespace eng
