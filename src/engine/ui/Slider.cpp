/*
 * Keeps a number inside a range and mirrors it in the anchors of a fill and a handle. Pointer
 * input is turned into a normalized position along the track, then into a value, and ends in Set,
 * which stores it, places the visuals and then notifies. A press decides the grab offset that the
 * following drags subtract. LateUpdate catches changes of the normalized value that did not pass
 * through Set.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

RectTransform* ParentRect(const RectTransform* rt) {
  SceneObject* p = rt ? rt->gameObject()->parent() : nullptr;
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

float Slider::Clamped(float v) const {
  // Sorted because std::clamp needs lo <= hi; a minValue of 10 with a maxValue of 0 is therefore
  // accepted.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!(v == v)) v = lo;  // NaN from outside stays out
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

// Clamped on each read, since value_ is loaded raw and the range fields can change at any time.
float Slider::value() const { return Clamped(value_); }

void Slider::Set(float v, bool notify) {
  float nv = Clamped(v);
  bool changed = nv != value_;
  value_ = nv;
  // Placed before the callbacks, so listeners find the new value and visuals in step.
  UpdateVisuals();
  if (!notify || !changed) return;
  MessageArg a;
  a.kind = MessageArg::Kind::Float;
  a.f = nv;
  InvokeAll(onValueChangedCalls, "Slider \"" + name() + "\"", &a);
  onValueChanged.Emit(nv);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // An empty range has no position to compute, so it counts as 0.
  if (std::abs(maxValue - minValue) < 1e-6f) return 0;
  return InverseLerp(minValue, maxValue, value());
}

// With a range of 0 to 10, n = 0.25 gives 2.5, which wholeNumbers then rounds to 3.
void Slider::SetNormalizedValue(float n) { SetValue(LerpUnclamped(minValue, maxValue, Clamp01(n))); }

// Brings the loaded value into range without telling listeners.
void Slider::Start() { Set(value_, false); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::LateUpdate() {
  // Range or direction changed by code since the visuals were placed.
  if (normalizedValue() != shown_) UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  shown_ = n;
  int ax = axis();
  // For n = 0.25 in a reversed direction pos is 0.75: the fill spans 0.75 to 1 and the handle sits
  // at 0.75.
  float pos = reversed() ? 1 - n : n;
  if (RectTransform* f = fillRect.get()) {
    auto* img = f->GetComponent<Image>();
    if (img && img->type == Image::Type::Filled) {
      img->fillAmount = n;
    } else {
      Vec2 lo = f->anchorMin(), hi = f->anchorMax();
      At(lo, ax) = reversed() ? pos : 0;
      At(hi, ax) = reversed() ? 1 : pos;
      f->SetAnchorMin(lo);
      f->SetAnchorMax(hi);
    }
  }
  if (RectTransform* h = handleRect.get()) {
    Vec2 lo = h->anchorMin(), hi = h->anchorMax();
    At(lo, ax) = At(hi, ax) = pos;
    h->SetAnchorMin(lo);
    h->SetAnchorMax(hi);
  }
}

RectTransform* Slider::TrackRect() const {
  if (RectTransform* r = ParentRect(handleRect.get())) return r;
  return ParentRect(fillRect.get());
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* track = TrackRect();
  if (!track) return;
  Rect r = track->rect();
  int ax = axis();
  float size = ax == 0 ? r.width : r.height;
  if (size <= 0) return;
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, e.pressEventCamera(), local)) return;
  // Measures from the track's minimum corner. On a track 200 wide, a pointer at 60 with a grab
  // offset of 10 gives t = 0.25, or 0.75 when reversed.
  local -= Vec2{r.x, r.y};
  float t = Clamp01((Get(local, ax) - Get(grabOffset_, ax)) / size);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  // The base call comes first, so the press is tracked even when the slider is not interactable.
  Selectable::OnPointerDown(e);
  if (e.button != InputButton::Left || !IsInteractable()) return;
  grabOffset_ = {};
  RectTransform* h = handleRect.get();
  Camera* cam = e.pressEventCamera();
  Vec2 inHandle;
  if (h && RectTransformUtility::RectangleContainsScreenPoint(h, e.position, cam) &&
      RectTransformUtility::ScreenPointToLocalPointInRectangle(h, e.position, cam, inHandle)) {
    grabOffset_ = inHandle - h->rect().center();  // grabbing the handle does not make it jump
  } else {
    UpdateDrag(e);
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Inherit<Selectable>()
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Enum("direction", &Slider::direction, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"})
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value_)
      .Field("onValueChanged", &Slider::onValueChangedCalls)
      .Method("SetValue", &Slider::SetValue);
}

}  // namespace eng
