// Layout groups, content size fitter, layout element and the size queries
// they share. Positions are measured from the group's top-left corner, x
// right and y down, then turned into anchored positions with anchors (0, 1).
#include "engine/ui/Layout.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "engine/data/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDetail.h"

namespace eng {

namespace {

// Layout code reads components through this, so a disabled group, graphic or layout element counts
// as absent and the object is measured without it.
template <class T>
T* EnabledOn(const SceneObject* o) {
  return o->GetEnabledComponent<T>();
}

// Folds v into the running hash. The old value of h takes part in each step, so order matters: two
// children that swap places give a different signature although the same values go in.
void Mix(unsigned long long& h, unsigned long long v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}
// Hashes the exact bits of the float, with no tolerance, so the smallest change in a size counts
// as a change. It also means 0 and -0 hash differently.
void MixF(unsigned long long& h, float f) {
  unsigned bits;
  std::memcpy(&bits, &f, sizeof bits);
  Mix(h, bits);
}

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

// A function-local static is built on first use, so a component can register itself whatever order
// the program's other static objects are set up in. The list holds raw pointers and owns nothing;
// the components take themselves off it.
std::vector<LayoutGroup*>& Groups() {
  static std::vector<LayoutGroup*> list;
  return list;
}
std::vector<ContentSizeFitter*>& Fitters() {
  static std::vector<ContentSizeFitter*> list;
  return list;
}

}  // namespace

/// Padding in data: [left, right, top, bottom] or {"left": .., "right": .., "top": .., "bottom": ..}.
template <>
struct FieldTraits<RectOffset> {
  static constexpr const char* kKind = "[left, right, top, bottom]";
  // Accepts two shapes. The array needs all four sides in order; the object may name some of them,
  // and sides it leaves out keep the value they had. Only integers pass, so 4.5 is refused. Sides
  // are written as they are read: with [1, 2, "x", 4] left and right are already set when false
  // comes back.
  static bool Read(RectOffset& out, const json& j, LoadContext&) {
    int* f[4] = {&out.left, &out.right, &out.top, &out.bottom};
    if (j.is_array()) {
      if (j.size() != 4) return false;
      for (size_t i = 0; i < 4; ++i) {
        if (!j[i].is_number_integer()) return false;
        *f[i] = j[i].get<int>();
      }
      return true;
    }
    if (!j.is_object()) return false;
    static const char* kNames[4] = {"left", "right", "top", "bottom"};
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (int i = 0; i < 4; ++i)
        if (it.key() == kNames[i]) {
          if (!it.value().is_number_integer()) return false;
          *f[i] = it.value().get<int>();
          known = true;
        }
      // A misspelt side makes the whole field fail instead of being silently dropped.
      if (!known) return false;
    }
    return true;
  }
  static void Copy(RectOffset& d, const RectOffset& s, const CloneContext&) { d = s; }
};

// ---------------------------------------------------------------- sizes

LayoutSizes GetLayoutSizes(const SceneObject* obj) {
  // Sizes are gathered in three steps: what the object's content asks for, then the overrides of
  // its layout element, then the rule that preferred is at least min. For a group the first step
  // measures its children, which come back here, so nested groups are measured from the leaves up.
  LayoutSizes s;
  // A group wins over a graphic on the same object: a panel with a background image is sized by
  // its children, not by its sprite.
  if (auto* g = EnabledOn<LayoutGroup>(obj)) {
    s = g->Measure();
  } else if (auto* gr = EnabledOn<Graphic>(obj)) {
    s.preferred = gr->preferredSize();
  }
  // Each override stands alone, and a negative value means "not set". Zero is a real value, so
  // preferredWidth 0 replaces the measured width.
  if (auto* le = EnabledOn<LayoutElement>(obj)) {
    if (le->minWidth >= 0) s.min.x = le->minWidth;
    if (le->minHeight >= 0) s.min.y = le->minHeight;
    if (le->preferredWidth >= 0) s.preferred.x = le->preferredWidth;
    if (le->preferredHeight >= 0) s.preferred.y = le->preferredHeight;
    if (le->flexibleWidth >= 0) s.flexible.x = le->flexibleWidth;
    if (le->flexibleHeight >= 0) s.flexible.y = le->flexibleHeight;
  }
  // Runs after the overrides because they can break the order: minWidth 100 over a measured
  // preferred width of 60 gives a preferred width of 100. The interpolation between min and
  // preferred in SetChildrenAlongAxis relies on it.
  s.preferred.x = std::max(s.preferred.x, s.min.x);
  s.preferred.y = std::max(s.preferred.y, s.min.y);
  return s;
}

// ---------------------------------------------------------------- LayoutGroup

template <class Fn>
void LayoutGroup::ForEachLaidOutChild(Fn&& fn) const {
  // The one place that decides which children take part, so measuring, arranging and the signature
  // agree. Inactive children, children without a RectTransform and those with an enabled element
  // that sets ignoreLayout leave no gap behind.
  for (auto& ch : gameObject()->children()) {
    if (!ch->activeInHierarchy()) continue;
    auto* rt = ch->GetComponent<RectTransform>();
    if (!rt) continue;
    if (auto* le = EnabledOn<LayoutElement>(ch.get()); le && le->ignoreLayout) continue;
    fn(rt);
  }
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
  std::vector<RectTransform*> out;
  ForEachLaidOutChild([&](RectTransform* rt) { out.push_back(rt); });
  return out;
}

// Returns where content of size `required` starts, from the left or top edge. `required` must not
// include padding, which is added here. With width 200, padding 10 on both sides, required 100 and
// centre alignment, the surplus is 200 - 120 = 80 and the start is 10 + 40 = 50. When the content
// is too large the surplus is negative and a centred block sticks out on both sides: required 240
// gives 10 - 30 = -20.
float LayoutGroup::StartOffset(int axis, float required) const {
  auto* rt = GetComponent<RectTransform>();
  float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
  float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  float surplus = available - (required + pad);
  int a = static_cast<int>(childAlignment);
  // The alignment values run row by row, three to a row, so the remainder is the column and the
  // quotient the row. MiddleRight is 5: 5 % 3 = 2 gives 1.0 across and 5 / 3 = 1 gives 0.5 down.
  float align = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * align;
}

// Places one child on one axis and leaves the other axis alone. `pos` is the distance from the
// group's left or top edge to the child's near edge; a negative `size` keeps the child's own size.
// Setters are called only for values that differ, so arranging a settled group writes nothing.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  Vec2 amin = child->anchorMin(), amax = child->anchorMax();
  if (axis == 0) {
    amin.x = amax.x = 0;
  } else {
    amin.y = amax.y = 1;
  }
  if (!(amin == child->anchorMin())) child->SetAnchorMin(amin);
  if (!(amax == child->anchorMax())) child->SetAnchorMax(amax);
  // Read after the anchors are set: with both anchors on the same edge, the size delta is the size
  // itself, which is what the position below is worked out from.
  Vec2 sd = child->sizeDelta();
  if (size >= 0) {
    if (axis == 0) sd.x = size; else sd.y = size;
    if (!(sd == child->sizeDelta())) child->SetSizeDelta(sd);
  }
  float s = axis == 0 ? sd.x : sd.y;
  Vec2 ap = child->anchoredPosition();
  Vec2 p = child->pivot();
  // Anchored positions refer to the pivot, so the pivot's distance from the near edge is added.
  // With pos 10, width 100 and pivot 0.5, x is 10 + 50 = 60. Vertically the anchor is the top edge
  // and y grows upwards while the pivot counts from the bottom, hence the minus signs and 1 - p.y:
  // pos 10, height 40 and pivot 0.5 give -10 - 20 = -30.
  if (axis == 0)
    ap.x = pos + s * p.x;
  else
    ap.y = -pos - s * (1 - p.y);
  if (!(ap == child->anchoredPosition())) child->SetAnchoredPosition(ap);
}

// Hashes what the arrangement depends on: the group's own size, its settings, and each child's
// identity, size delta, pivot and, where used, layout sizes. A setting that affects placement must
// be added here or in HashSettings, or changing it will not cause a new arrangement. Child
// positions are left out, so moving a child by itself does not trigger one.
unsigned long long LayoutGroup::Signature() const {
  unsigned long long h = 1469598103934665603ULL;
  auto* rt = GetComponent<RectTransform>();
  if (rt) {
    Rect r = rt->rect();
    MixF(h, r.width);
    MixF(h, r.height);
  }
  Mix(h, static_cast<unsigned long long>(padding.left) | (static_cast<unsigned long long>(padding.right) << 16) |
             (static_cast<unsigned long long>(padding.top) << 32) | (static_cast<unsigned long long>(padding.bottom) << 48));
  Mix(h, static_cast<unsigned long long>(childAlignment));
  HashSettings(h);
  // Checked every frame for every group: no allocation here.
  ForEachLaidOutChild([&](RectTransform* c) {
    // The address stands for the child's identity, so adding, removing or reordering children
    // changes the hash even when all of them have the same size.
    Mix(h, reinterpret_cast<uintptr_t>(c));
    MixF(h, c->sizeDelta().x);
    MixF(h, c->sizeDelta().y);
    MixF(h, c->pivot().x);
    MixF(h, c->pivot().y);
    // Measuring a child can walk a whole nested subtree, so it is skipped for groups whose result
    // does not use it.
    if (!ReadsChildSizes()) return;  // placing by size delta alone
    LayoutSizes s = GetLayoutSizes(c->gameObject());
    MixF(h, s.min.x);
    MixF(h, s.min.y);
    MixF(h, s.preferred.x);
    MixF(h, s.preferred.y);
    MixF(h, s.flexible.x);
    MixF(h, s.flexible.y);
  });
  // Zero is never returned, so a stored signature of 0 cannot match and leads to an arrangement.
  return h == 0 ? 1 : h;
}

const std::vector<LayoutGroup*>& LayoutGroup::All() { return Groups(); }
void LayoutGroup::OnEnable() { detail::SetListed(Groups(), this, listed_, true); }
void LayoutGroup::OnDisable() { detail::SetListed(Groups(), this, listed_, false); }
// Covers a group destroyed without being disabled first; the list would otherwise keep a pointer
// to freed memory.
LayoutGroup::~LayoutGroup() { detail::SetListed(Groups(), this, listed_, false); }

void LayoutGroup::ArrangeIfChanged() {
  // Cheap exit for the usual frame in which nothing moved. Any difference in the hash leads to a
  // full arrangement on both axes.
  if (Signature() == signature_) return;
  Arrange();
  // Arranging may resize the children; remember the settled state.
  signature_ = Signature();
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
  t.Field("padding", &LayoutGroup::padding)
      .Enum("childAlignment", &LayoutGroup::childAlignment,
            {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
             "LowerCenter", "LowerRight"});
}

// ---------------------------------------------------------------- horizontal / vertical

void HorizontalOrVerticalLayoutGroup::HashSettings(unsigned long long& h) const {
  MixF(h, spacing);
  // Each flag has its own bit and the axis starts above them at bit 5, so no two combinations
  // share a value.
  Mix(h, (childForceExpandWidth ? 1u : 0u) | (childForceExpandHeight ? 2u : 0u) | (childControlWidth ? 4u : 0u) |
             (childControlHeight ? 8u : 0u) | (reverseArrangement ? 16u : 0u) | (static_cast<unsigned>(axis_) << 5));
}

// Gives one child's min, preferred and flexible size on one axis. A controlled child is asked
// through GetLayoutSizes; otherwise its current size serves as both min and preferred, so it can
// neither shrink nor grow. Force expand raises flex to at least 1, so an uncontrolled child can
// still get a wider slot: flex 0 becomes 1, while 3 stays 3.
void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child, int axis, float& min, float& pref,
                                                 float& flex) const {
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (control) {
    LayoutSizes s = GetLayoutSizes(child->gameObject());
    min = Axis(s.min, axis);
    pref = Axis(s.preferred, axis);
    flex = Axis(s.flexible, axis);
  } else {
    min = pref = Axis(child->sizeDelta(), axis);
    flex = 0;
  }
  if (expand) flex = std::max(flex, 1.0f);
}

// Totals include the group's padding. Along the group's own axis children add up with spacing
// between them; across it the largest child decides. With padding 20, spacing 5 and preferred
// widths 50 and 30, a horizontal group gets 20 + 50 + 5 + 30 = 105 wide.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, float& totalMin, float& totalPref,
                                                    float& totalFlex) const {
  float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  totalMin = totalPref = pad;
  totalFlex = 0;
  bool across = axis != axis_;
  auto children = LaidOutChildren();
  for (RectTransform* c : children) {
    float mn, pf, fx;
    ChildSizes(c, axis, mn, pf, fx);
    if (across) {
      totalMin = std::max(mn + pad, totalMin);
      totalPref = std::max(pf + pad, totalPref);
      totalFlex = std::max(fx, totalFlex);
    } else {
      totalMin += mn + spacing;
      totalPref += pf + spacing;
      totalFlex += fx;
    }
  }
  // The loop adds spacing after every child, the last one included, so one is taken back. An empty
  // group added none and stays at its padding.
  if (!across && !children.empty()) {
    totalMin -= spacing;
    totalPref -= spacing;
  }
  totalPref = std::max(totalMin, totalPref);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Measure() const {
  LayoutSizes s;
  CalcAlongAxis(0, s.min.x, s.preferred.x, s.flexible.x);
  CalcAlongAxis(1, s.min.y, s.preferred.y, s.flexible.y);
  return s;
}

// Sizes and places the children on one axis. Across the group's axis each child is handled alone;
// along it they share the room, going from min to preferred sizes first and then dividing what is
// left by flex.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  float size = axis == 0 ? rt->rect().width : rt->rect().height;
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  auto children = LaidOutChildren();
  // Only the local copy is turned round, so the hierarchy order, and with it the drawing order,
  // stays as it was.
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  int a = static_cast<int>(childAlignment);
  float alignOnAxis = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
  if (axis != axis_) {
    float inner = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* c : children) {
      float mn, pf, fx;
      ChildSizes(c, axis, mn, pf, fx);
      // The child gets the inner size, but not less than its min and, unless flexible, not more
      // than its preferred size. With inner 100, min 20 and preferred 60 it gets 60, or all 100
      // when it has flex. A child with min 120 and no flex stays at 120 and sticks out.
      float required = std::clamp(inner, mn, fx > 0 ? size : pf);
      float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(c, axis, start, required);
      } else {
        // An uncontrolled child keeps its size and is aligned inside its slot: slot 100, width 60
        // and centre alignment move it by 20. The -1 tells SetChildAlongAxis not to resize it.
        float offset = (required - Axis(c->sizeDelta(), axis)) * alignOnAxis;
        SetChildAlongAxis(c, axis, start + offset, -1);
      }
    }
    return;
  }
  float totalMin, totalPref, totalFlex;
  CalcAlongAxis(axis, totalMin, totalPref, totalFlex);
  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float flexMul = 0;
  // Both values include padding, so it cancels out. If no child is flexible the children move as a
  // block according to the alignment; otherwise flex takes up the surplus and they start at the
  // padding. A surplus of 90 over flex 1 and 2 gives 30 per unit, so 30 and 60.
  float surplus = size - totalPref;
  if (surplus > 0) {
    if (totalFlex == 0)
      pos = StartOffset(axis, totalPref - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
    else
      flexMul = surplus / totalFlex;
  }
  // How far all children go from min to preferred. With totals of 100 and 200 and a group 150 wide
  // it is 0.5, so each child sits halfway. Below the total min it stays 0 and the row runs past
  // the edge; above the total preferred it is 1. Equal totals are caught first, as they would
  // divide by zero.
  float minMaxLerp = totalMin != totalPref ? Clamp01((size - totalMin) / (totalPref - totalMin)) : 0;
  for (RectTransform* c : children) {
    float mn, pf, fx;
    ChildSizes(c, axis, mn, pf, fx);
    float childSize = LerpUnclamped(mn, pf, minMaxLerp) + fx * flexMul;
    if (control) {
      SetChildAlongAxis(c, axis, pos, childSize);
    } else {
      float offset = (childSize - Axis(c->sizeDelta(), axis)) * alignOnAxis;
      SetChildAlongAxis(c, axis, pos + offset, -1);
    }
    // Moves on by the slot, not by the child's own size, so uncontrolled children keep their slots
    // apart.
    pos += childSize + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  // Widths go first because ChildSizes measures again for the heights: wrapped text can only tell
  // its height once its width is set. Swapping the two calls would use heights from the old
  // widths.
  SetChildrenAlongAxis(0);
  SetChildrenAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
  t.Inherit<LayoutGroup>()
      .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& t) {
  t.Inherit<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& t) {
  t.Inherit<HorizontalOrVerticalLayoutGroup>();
}

// ---------------------------------------------------------------- grid

void GridLayoutGroup::HashSettings(unsigned long long& h) const {
  MixF(h, cellSize.x);
  MixF(h, cellSize.y);
  MixF(h, spacing.x);
  MixF(h, spacing.y);
  // The small enums are packed into the low byte and constraintCount starts at bit 8, so they do
  // not overlap.
  Mix(h, static_cast<unsigned>(startCorner) | (static_cast<unsigned>(startAxis) << 2) |
             (static_cast<unsigned>(constraint) << 3) | (static_cast<unsigned long long>(constraintCount) << 8));
}

// Works out how many columns and rows the grid uses for its current children. A fixed count sets
// one side and the other follows by rounding up: 7 children in 3 columns need 7 / 3 = 2 rows plus
// 1 for the remainder. Without a constraint both sides come from what fits into the rect.
void GridLayoutGroup::GridShape(int& columns, int& rows) const {
  auto* rt = GetComponent<RectTransform>();
  int count = static_cast<int>(LaidOutChildren().size());
  float width = rt ? rt->rect().width : 0, height = rt ? rt->rect().height : 0;
  int cx = 1, cy = 1;
  // A count of zero or less is treated as 1, which keeps the divisions below valid.
  int k = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    cx = k;
    if (count > cx) cy = count / cx + (count % cx > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cy = k;
    if (count > cy) cx = count / cy + (count % cy > 0 ? 1 : 0);
  } else {
    // One step is a cell and the gap after it. The last cell has no gap, so one spacing is added
    // to the room before dividing: width 320, cells of 100 and spacing 10 give 330 / 110 = 3
    // columns, where 320 / 110 would give 2. The extra 0.001 keeps rounding errors from losing a
    // column that fits exactly.
    float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    cx = stepX <= 0 ? INT_MAX
                    : std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) +
                                                               spacing.x + 0.001f) / stepX)));
    cy = stepY <= 0 ? INT_MAX
                    : std::max(1, static_cast<int>(std::floor((height - static_cast<float>(padding.vertical()) +
                                                               spacing.y + 0.001f) / stepY)));
  }
  // Leaves early because the clamps below need an upper bound of at least 1. Arrange takes the
  // zeros as nothing to do.
  if (count == 0) {
    columns = rows = 0;
    return;
  }
  if (startAxis == Axis::Horizontal) {
    int perMain = cx;
    // Cut down to the cells in use, so that alignment works on the real block: 2 children in a
    // grid fixed at 3 columns give 2 columns, and centring them leaves no empty third cell.
    columns = std::clamp(cx, 1, count);
    rows = std::clamp(cy, 1, (count + perMain - 1) / perMain);
  } else {
    int perMain = cy;
    rows = std::clamp(cy, 1, count);
    columns = std::clamp(cx, 1, (count + perMain - 1) / perMain);
  }
}

// Unlike the horizontal and vertical groups, the grid ignores what its children ask for; only
// their number and cellSize count.
LayoutSizes GridLayoutGroup::Measure() const {
  LayoutSizes s;
  int count = static_cast<int>(LaidOutChildren().size());
  int k = std::max(1, constraintCount);
  int minCols = 1, prefCols = 1;
  if (constraint == Constraint::FixedColumnCount) {
    minCols = prefCols = k;
  } else if (constraint == Constraint::FixedRowCount) {
    minCols = prefCols = (count + k - 1) / k;
  } else {
    // Aims at a roughly square block: 10 children give a root of 3.16 and so 4 preferred columns.
    // The minimum stays at one column.
    prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
  }
  s.min.x = static_cast<float>(padding.horizontal()) + (cellSize.x + spacing.x) * static_cast<float>(minCols) - spacing.x;
  s.preferred.x =
      static_cast<float>(padding.horizontal()) + (cellSize.x + spacing.x) * static_cast<float>(prefCols) - spacing.x;
  int rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    rows = (count + k - 1) / k;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = k;
  } else {
    // The height follows from the columns that fit the current width, not from prefCols. The width
    // therefore has to be final before the height is read, which ContentSizeFitter::Fit ensures by
    // doing the width first.
    auto* rt = GetComponent<RectTransform>();
    float width = rt ? rt->rect().width : 0;
    float step = cellSize.x + spacing.x;
    int cx = step <= 0 ? std::max(1, count)
                       : std::max(1, static_cast<int>(std::floor(
                                         (width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) / step)));
    rows = (count + cx - 1) / cx;
  }
  s.min.y = s.preferred.y =
      static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
  return s;
}

void GridLayoutGroup::Arrange() {
  auto children = LaidOutChildren();
  int columns = 0, rows = 0;
  GridShape(columns, rows);
  if (children.empty() || columns <= 0 || rows <= 0) return;
  // startCorner counts UpperLeft, UpperRight, LowerLeft, LowerRight, so odd values start at the
  // right and values from 2 up start at the bottom.
  int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
  int perMain = startAxis == Axis::Horizontal ? columns : rows;
  Vec2 required{static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
                static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
  Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  for (size_t i = 0; i < children.size(); ++i) {
    int n = static_cast<int>(i);
    // The remainder is the place within a line and the quotient is the line. With 3 columns filled
    // horizontally, child 3 lands in column 0 of row 1; starting from UpperRight, the mirroring
    // below moves it to column 2.
    int px = startAxis == Axis::Horizontal ? n % perMain : n / perMain;
    int py = startAxis == Axis::Horizontal ? n / perMain : n % perMain;
    if (cornerX == 1) px = columns - 1 - px;
    if (cornerY == 1) py = rows - 1 - py;
    SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
    SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
  }
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
  t.Inherit<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Enum("startCorner", &GridLayoutGroup::startCorner, {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"})
      .Enum("startAxis", &GridLayoutGroup::startAxis, {"Horizontal", "Vertical"})
      .Enum("constraint", &GridLayoutGroup::constraint, {"Flexible", "FixedColumnCount", "FixedRowCount"})
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

// ---------------------------------------------------------------- fitter and element

const std::vector<ContentSizeFitter*>& ContentSizeFitter::All() { return Fitters(); }
void ContentSizeFitter::OnEnable() { detail::SetListed(Fitters(), this, listed_, true); }
void ContentSizeFitter::OnDisable() { detail::SetListed(Fitters(), this, listed_, false); }
// As with the groups, the list must not outlive the fitter's own pointer in it.
ContentSizeFitter::~ContentSizeFitter() { detail::SetListed(Fitters(), this, listed_, false); }

// Callers skip Unconstrained axes first; such an axis would be answered with the preferred size
// here.
float ContentSizeFitter::Wanted(int axis, const LayoutSizes& s) const {
  FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  return mode == FitMode::MinSize ? Axis(s.min, axis) : Axis(s.preferred, axis);
}

void ContentSizeFitter::Fit() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  for (int axis = 0; axis < 2; ++axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) continue;
    // Measured per axis: wrapped text grows in height once its width is set.
    float want = Wanted(axis, GetLayoutSizes(gameObject()));
    float have = axis == 0 ? rt->rect().width : rt->rect().height;
    // The tolerance absorbs rounding in the rect, so a fitted object is not resized again and
    // again. NeedsFit uses the same limit; if the two differed, it could keep asking for a fit
    // that changes nothing.
    if (std::fabs(want - have) > 1e-4f) rt->SetSizeWithCurrentAnchors(axis, want);
  }
}

bool ContentSizeFitter::NeedsFit() const {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)) return false;
  // One measurement serves both axes, as nothing is resized here. The height is thus judged at the
  // current width.
  LayoutSizes s = GetLayoutSizes(gameObject());
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 ? horizontalFit : verticalFit) == FitMode::Unconstrained) continue;
    float have = axis == 0 ? rt->rect().width : rt->rect().height;
    if (std::fabs(Wanted(axis, s) - have) > 1e-4f) return true;
  }
  return false;
}

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& t) {
  t.Enum("horizontalFit", &ContentSizeFitter::horizontalFit, {"Unconstrained", "MinSize", "PreferredSize"})
      .Enum("verticalFit", &ContentSizeFitter::verticalFit, {"Unconstrained", "MinSize", "PreferredSize"});
}

// A positive aspectRatio wins; otherwise the sprite of an enabled Image on the same object gives
// it, 200 by 100 making 2. Zero means there is no ratio, and Plan then declines.
float AspectRatioFitter::CurrentRatio() const {
  if (aspectRatio > 0) return aspectRatio;
  const auto* image = EnabledOn<Image>(gameObject());
  const Sprite* sprite = image ? image->GetSprite() : nullptr;
  if (!sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0) return 0;
  return sprite->rect.width / sprite->rect.height;
}

// Works out the target without changing anything, so Fit and NeedsFit decide from the same
// numbers. In the two modes where one side controls the other, only the dependent side is written;
// the callers skip a side that is below zero. False means there is nothing to fit.
bool AspectRatioFitter::Plan(Target& t) const {
  auto* rt = GetComponent<RectTransform>();
  const float ratio = CurrentRatio();
  // Written as !(ratio > 0) so that NaN is refused as well, since a comparison with NaN is false.
  if (!rt || aspectMode == AspectMode::None || !(ratio > 0) || !std::isfinite(ratio)) return false;
  const Rect r = rt->rect();
  switch (aspectMode) {
    case AspectMode::WidthControlsHeight: t.size.y = r.width / ratio; return true;
    case AspectMode::HeightControlsWidth: t.size.x = r.height * ratio; return true;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: break;
    case AspectMode::None: return false;
  }
  const Vec2 parent = rt->parentSize();
  if (parent.x <= 0 || parent.y <= 0) return false;
  // The parent is wider than the ratio: fitting takes its height, covering its width.
  const bool wider = parent.x / parent.y > ratio;
  // Fitting and covering choose opposite sides. For a parent of 400 by 200 and ratio 1 the parent
  // is wider, so FitInParent takes the height and gives 200 by 200, while EnvelopeParent takes the
  // width and gives 400 by 400.
  const bool byHeight = (aspectMode == AspectMode::FitInParent) == wider;
  t.size = byHeight ? Vec2{parent.y * ratio, parent.y} : Vec2{parent.x, parent.x / ratio};
  t.centred = true;
  // With the anchors at the parent's centre, this shifts the pivot so that the rect's middle lands
  // there: pivot x 0 and width 200 give -100, and a centred pivot gives 0.
  t.at = {(rt->pivot().x - 0.5f) * t.size.x, (rt->pivot().y - 0.5f) * t.size.y};
  return true;
}

namespace {
// Sizes come out of divisions and rect arithmetic, so differences up to 0.001 count as equal and
// do not cause another resize.
bool Differs(float a, float b) { return std::fabs(a - b) > 1e-3f; }
constexpr Vec2 kCentre{0.5f, 0.5f};
std::vector<AspectRatioFitter*>& AspectFitters() {
  static std::vector<AspectRatioFitter*> list;
  return list;
}
}  // namespace

void AspectRatioFitter::Fit() {
  Target t;
  if (!Plan(t)) return;
  auto* rt = GetComponent<RectTransform>();
  if (!t.centred) {
    const Rect r = rt->rect();
    if (t.size.x >= 0 && Differs(t.size.x, r.width)) rt->SetSizeWithCurrentAnchors(0, t.size.x);
    if (t.size.y >= 0 && Differs(t.size.y, r.height)) rt->SetSizeWithCurrentAnchors(1, t.size.y);
    return;
  }
  // Both anchors go to one point first, which makes the size delta below equal to the full size
  // rather than an addition to a stretched one.
  if (!(rt->anchorMin() == kCentre)) rt->SetAnchorMin(kCentre);
  if (!(rt->anchorMax() == kCentre)) rt->SetAnchorMax(kCentre);
  if (Differs(rt->sizeDelta().x, t.size.x) || Differs(rt->sizeDelta().y, t.size.y)) rt->SetSizeDelta(t.size);
  if (!(rt->anchoredPosition() == t.at)) rt->SetAnchoredPosition(t.at);
}

bool AspectRatioFitter::NeedsFit() const {
  Target t;
  if (!Plan(t)) return false;
  auto* rt = GetComponent<RectTransform>();
  if (!t.centred) {
    const Rect r = rt->rect();
    return (t.size.x >= 0 && Differs(t.size.x, r.width)) || (t.size.y >= 0 && Differs(t.size.y, r.height));
  }
  // Tests the same conditions under which Fit writes something; a condition changed in one has to
  // change in the other.
  return !(rt->anchorMin() == kCentre) || !(rt->anchorMax() == kCentre) || Differs(rt->sizeDelta().x, t.size.x) ||
         Differs(rt->sizeDelta().y, t.size.y) || !(rt->anchoredPosition() == t.at);
}

const std::vector<AspectRatioFitter*>& AspectRatioFitter::All() { return AspectFitters(); }
void AspectRatioFitter::OnEnable() { detail::SetListed(AspectFitters(), this, listed_, true); }
void AspectRatioFitter::OnDisable() { detail::SetListed(AspectFitters(), this, listed_, false); }
AspectRatioFitter::~AspectRatioFitter() { detail::SetListed(AspectFitters(), this, listed_, false); }

void AspectRatioFitter::Reflect(TypeBuilder<AspectRatioFitter>& t) {
  t.Enum("aspectMode", &AspectRatioFitter::aspectMode,
         {"None", "WidthControlsHeight", "HeightControlsWidth", "FitInParent", "EnvelopeParent"})
      .Field("aspectRatio", &AspectRatioFitter::aspectRatio);
}

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
  t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

}  // namespace eng
