#pragma once
// Slider: a value between minValue and maxValue shown by a fill rect (its
// anchors span 0..value along the direction, or its fill amount when it is a
// filled Image) and a handle rect (anchored at the value). Pressing the
// track jumps to the pointer; pressing the handle keeps the grab offset;
// dragging moves the value. The track is the handle's parent rect (else the
// fill's parent).
#include <vector>

#include "engine/core/Signal.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Selectable.h"

namespace eng {

class RectTransform;

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Signal<float> onValueChanged;
  std::vector<SceneCall> onValueChangedCalls;  // data: "onValueChanged"

  float value() const;
  /// Clamped (and rounded with wholeNumbers); notifies when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  static void Reflect(TypeBuilder<Slider>& t);

 private:
  void Set(float v, bool notify);
  float Clamped(float v) const;
  void UpdateVisuals();
  RectTransform* TrackRect() const;
  void UpdateDrag(const PointerEventData& e);
  int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float value_ = 0;
  float shown_ = -1;  // normalized value the visuals show
  Vec2 grabOffset_;
};

}  // namespace eng
