/*
 * Scrolls a content rect behind a view by drag, wheel, glide or normalized position. UpdateBounds
 * brings both rects into the view's local space, and CalculateOffset tells from them how far the
 * content must move to close a gap at an edge. The bounds are cached, so they have to be refreshed
 * after layout or a move before anything reads them. Drag and wheel handlers place the content
 * directly; LateUpdate then springs or glides it, samples the drag speed and reports changes.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Returns a reference so that the per-axis loops can write through it as well as read.
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Max(const Rect& r, int axis) { return axis == 0 ? r.xMax() : r.yMax(); }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

/// Critically damped spring towards target (the usual closed-form approximation).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite when the smooth time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) without calling it: x = 1 gives about 0.368.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // overshoot: stop on the target
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

/// How far an over-stretched drag shows: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
  // The result approaches viewSize but never reaches it: in a view of 200, a pull of 200 past the
  // edge shows as about 71.
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

bool ScrollRect::CanDrag(const PointerEventData& e) const {
  return e.button == InputButton::Left && isActiveAndEnabled() && content.get() &&
         CanvasGroup::InteractableFor(gameObject());
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  if (!view) return;
  viewBounds_ = view->rect();
  RectTransform* c = content.get();
  if (!c) {
    contentBounds_ = {};
    return;
  }
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{-lo.x, -lo.y};
  // The box around all four corners is taken in view space, so content that is rotated or scaled
  // against the view still gets upright bounds.
  for (Vec3& w : corners) {
    Vec2 p = view->gameObject()->InverseTransformPoint(w).xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Vec2 size = hi - lo, center = (lo + hi) * 0.5f;
  // Content smaller than the view counts as view-sized, aligned by its pivot.
  Vec2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a) {
    float excess = Size(viewBounds_, a) - At(size, a);
    if (excess > 0) {
      // Shifts the centre so that the pivot's side stays put. Content 200 high with pivot 1 in a
      // view of 300 has an excess of 100; its centre drops by 50 and the top edge does not move.
      At(center, a) -= excess * (At(pivot, a) - 0.5f);
      At(size, a) = Size(viewBounds_, a);
    }
  }
  contentBounds_ = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

// The offset that would close the gap left if the content moved by delta. For a view from -100 to
// 100 and content from -80 to 200 it is -20. UpdateBounds makes the content at least view-sized,
// so a real gap can open on one side at a time.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  bool on[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!on[a]) continue;
    float lo = Min(contentBounds_, a) + At(delta, a);
    float hi = Max(contentBounds_, a) + At(delta, a);
    float minOffset = Min(viewBounds_, a) - lo;
    float maxOffset = Max(viewBounds_, a) - hi;
    if (minOffset < -0.001f)
      At(offset, a) = minOffset;
    else if (maxOffset > 0.001f)
      At(offset, a) = maxOffset;
  }
  return offset;
}

// A disabled axis keeps its current value, whatever the caller asks for. Bounds are refreshed
// after a move so that later offset calculations start from the new place.
void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p == cur) return;
  c->SetAnchoredPosition(p);
  UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button == InputButton::Left) velocity_ = {};  // touching a gliding list stops it
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!CanDrag(e)) return;
  Canvas::EnsureLayout();
  UpdateBounds();
  // OnDrag measures from this pointer and content position rather than adding up frame deltas, so
  // errors do not build up and the content returns when the pointer does.
  pointerStart_ = {};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), pointerStart_);
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  // Tested on each drag event: if the group stops being interactable midway, the content holds
  // still though the drag has not ended.
  if (!dragging_ || !CanDrag(e)) return;
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local)) return;
  UpdateBounds();
  Vec2 position = contentStart_ + (local - pointerStart_);
  Vec2 offset = CalculateOffset(position - content->anchoredPosition());
  // Puts the content exactly at the edge; in elastic mode the lines below then let it back out by
  // the damped part of the overshoot.
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(position);
}

// The velocity is left alone, so the content can glide on from the drag speed sampled in
// LateUpdate.
void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content.get() || !CanvasGroup::InteractableFor(gameObject())) return;
  Canvas::EnsureLayout();
  UpdateBounds();
  Vec2 delta = e.scrollDelta;
  delta.y = -delta.y;  // wheel up shows what is above: the content moves down
  // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel can scroll
  // a vertical list.
  if (vertical && !horizontal) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
  // Elastic content may be pushed past the edge here; LateUpdate pulls it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  Canvas::EnsureLayout();
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vec2 offset = CalculateOffset({});
  if (dt > 0) {
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
      Vec2 position = c->anchoredPosition();
      for (int a = 0; a < 2; ++a) {
        float& v = At(velocity_, a);
        if (movementType == MovementType::Elastic && At(offset, a) != 0) {
          float cur = At(position, a);
          // The target is the edge itself, and the velocity is carried from frame to frame, so a
          // glide runs smoothly into the spring.
          At(position, a) = SmoothDamp(cur, cur + At(offset, a), v, elasticity, dt);
          if (std::abs(v) < 1) v = 0;
        } else if (inertia) {
          // Raising the rate to dt makes the slowdown independent of frame rate: a rate of 0.25
          // halves the speed in half a second.
          v *= std::pow(decelerationRate, dt);
          if (std::abs(v) < 1) v = 0;
          At(position, a) += v * dt;
        } else {
          v = 0;
        }
      }
      if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
      Vec2 now = (c->anchoredPosition() - prevPosition_) / dt;
      // Blends in the newest speed instead of taking it outright, so one uneven frame does not
      // decide the glide: at dt 0.02 it counts for a fifth. This needs the previous frame's
      // prevPosition_, which is therefore updated further down.
      velocity_ = Vec2::Lerp(velocity_, now, dt * 10);
    }
  }
  Vec2 pos = c->anchoredPosition();
  if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) || pos != prevPosition_) {
    // The first pass only records the state. Since pos was read before the call, a listener that
    // moves the content causes another report next frame.
    if (hasPrev_) onValueChanged.Emit(normalizedPosition());
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = pos;
    hasPrev_ = true;
  }
}

float ScrollRect::NormalizedOn(int a) {
  UpdateBounds();
  float hidden = Size(contentBounds_, a) - Size(viewBounds_, a);
  // With nothing hidden there is no range to divide by, so the answer is one end or the other.
  if (hidden <= 0.001f) return Min(viewBounds_, a) > Min(contentBounds_, a) ? 1.0f : 0.0f;
  // With 300 hidden, the view's low edge at 0 and the content's at -150, the result is 0.5; 0
  // means the left or bottom edges meet.
  return (Min(viewBounds_, a) - Min(contentBounds_, a)) / hidden;
}

// Inverts NormalizedOn: with 300 hidden and the view's low edge at 0, v = 1 wants the content's
// low edge at -300. v is not clamped, and the axis moves even when scrolling on it is disabled.
void ScrollRect::SetNormalizedOn(int a, float v) {
  RectTransform* c = content.get();
  if (!c) return;
  Canvas::EnsureLayout();
  UpdateBounds();
  float hidden = Size(contentBounds_, a) - Size(viewBounds_, a);
  float wantMin = Min(viewBounds_, a) - v * hidden;
  Vec2 pos = c->anchoredPosition();
  float target = At(pos, a) + wantMin - Min(contentBounds_, a);
  if (std::abs(At(pos, a) - target) > 0.01f) {
    At(pos, a) = target;
    c->SetAnchoredPosition(pos);
    // Ends a glide on this axis, which would otherwise carry the content away from the position
    // just set.
    At(velocity_, a) = 0;
    UpdateBounds();
  }
}

Vec2 ScrollRect::normalizedPosition() { return {NormalizedOn(0), NormalizedOn(1)}; }
void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedOn(0, p.x);
  SetNormalizedOn(1, p.y);
}
float ScrollRect::horizontalNormalizedPosition() { return NormalizedOn(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedOn(0, v); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedOn(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedOn(1, v); }

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Enum("movementType", &ScrollRect::movementType, {"Unrestricted", "Elastic", "Clamped"})
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Method("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace eng
