#pragma once
// Layout: groups that place their active children (horizontal, vertical,
// grid), a content size fitter and per-element overrides. The layout pass
// runs late in the frame before drawing (Canvas::UpdateLayout); a group
// re-places its children only when something it depends on changed (its
// size, settings, the children's active flags or sizes), so code may move a
// placed child until then. Placed children get anchors (0, 1) (top-left).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"

namespace eng {

template <class T> class TypeBuilder;
class RectTransform;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

/// Min / preferred / flexible sizes along both axes.
struct LayoutSizes {
  Vec2 min{0, 0};
  Vec2 preferred{0, 0};
  Vec2 flexible{0, 0};
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  /// Sizes this group wants for its children.
  virtual LayoutSizes Measure() const = 0;
  /// Places the children now.
  virtual void Arrange() = 0;
  /// Arranges when anything it depends on changed since the last time.
  void ArrangeIfChanged();
  /// Whether anything it depends on changed since it last arranged.
  bool NeedsArrange() const { return Signature() != signature_; }
  void SetDirty() { signature_ = 0; }

  /// Enabled groups on active objects (the layout pass checks them for change).
  static const std::vector<LayoutGroup*>& All();
  void OnEnable() override;
  void OnDisable() override;
  ~LayoutGroup() override;

  static void Reflect(TypeBuilder<LayoutGroup>& t);

 protected:
  /// Hash of everything Arrange depends on.
  unsigned long long Signature() const;
  virtual void HashSettings(unsigned long long& h) const = 0;
  /// Whether Arrange reads the children's layout sizes (not only their size deltas).
  virtual bool ReadsChildSizes() const = 0;
  /// Active children that take part (RectTransform, not ignoreLayout), in sibling order.
  std::vector<RectTransform*> LaidOutChildren() const;
  template <class Fn>
  void ForEachLaidOutChild(Fn&& fn) const;
  /// Where content of `required` size (without padding) starts along an axis.
  float StartOffset(int axis, float required) const;
  /// Puts a child at `pos` from the top-left along an axis, sized when size >= 0.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
  unsigned long long signature_ = 0;

 private:
  bool listed_ = false;
};

/// Shared by horizontal (axis 0) and vertical (axis 1) groups.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool reverseArrangement = false;

  LayoutSizes Measure() const override;
  void Arrange() override;
  static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}
  void HashSettings(unsigned long long& h) const override;
  bool ReadsChildSizes() const override { return childControlWidth || childControlHeight; }
  void ChildSizes(const RectTransform* child, int axis, float& min, float& pref, float& flex) const;
  void CalcAlongAxis(int axis, float& min, float& pref, float& flex) const;
  void SetChildrenAlongAxis(int axis);
  int axis_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
  static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t);
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
  static void Reflect(TypeBuilder<VerticalLayoutGroup>& t);
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };  // fill rows first / columns first
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  /// Columns and rows the active children take with the current rect.
  void GridShape(int& columns, int& rows) const;
  LayoutSizes Measure() const override;
  void Arrange() override;
  static void Reflect(TypeBuilder<GridLayoutGroup>& t);

 protected:
  void HashSettings(unsigned long long& h) const override;
  bool ReadsChildSizes() const override { return false; }  // cells have the cell size
};

/// Resizes its own rect to the content's minimum or preferred size.
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void Fit();
  /// Whether Fit would change the rect now.
  bool NeedsFit() const;

  /// Enabled fitters on active objects (the layout pass checks them for change).
  static const std::vector<ContentSizeFitter*>& All();
  void OnEnable() override;
  void OnDisable() override;
  ~ContentSizeFitter() override;
  static void Reflect(TypeBuilder<ContentSizeFitter>& t);

 private:
  float Wanted(int axis, const LayoutSizes& s) const;
  bool listed_ = false;
};

/// Sizes its own rect by an aspect ratio (width / height): from its width or
/// height, or as the largest rect inside (FitInParent) or the smallest rect
/// covering (EnvelopeParent) the parent, centred in it. A picture behind a
/// screen of any shape uses EnvelopeParent: it covers it without stretching.
class AspectRatioFitter : public Component {
 public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
  AspectMode aspectMode = AspectMode::None;
  /// Width / height; 0 or less: the shape of the picture of the Image on the
  /// same object (which may change at run time); with no picture nothing changes.
  float aspectRatio = 1;
  /// The ratio in use now (0 when there is none).
  float CurrentRatio() const;
  void Fit();
  /// Whether Fit would change the rect now (a picture arrived, the parent resized).
  bool NeedsFit() const;

  /// Enabled fitters on active objects (the layout pass checks them for change).
  static const std::vector<AspectRatioFitter*>& All();
  void OnEnable() override;
  void OnDisable() override;
  ~AspectRatioFitter() override;
  static void Reflect(TypeBuilder<AspectRatioFitter>& t);

 private:
  /// The rect Fit makes: per axis a size (< 0: left alone); for the parent
  /// modes also centred anchors and the offset that centres the rect.
  struct Target {
    Vec2 size{-1, -1};
    bool centred = false;
    Vec2 at;
  };
  bool Plan(Target& t) const;
  bool listed_ = false;
};

/// Overrides what layout groups read from an element; values < 0 are unset.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  static void Reflect(TypeBuilder<LayoutElement>& t);
};

/// Layout sizes of one element: LayoutElement overrides, else its layout
/// group, else its graphic's preferred size (rect size when it has none of those).
LayoutSizes GetLayoutSizes(const SceneObject* obj);

}  // namespace eng
