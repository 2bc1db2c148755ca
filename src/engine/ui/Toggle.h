#pragma once
// Toggle: a click flips isOn; the checkmark graphic shows while on (through
// its tint alpha, so its own colour stays the game's). onValueChanged gets
// the new value; bound calls with "dynamic": true receive it too.
#include <vector>

#include "engine/core/Signal.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Toggle : public Selectable, public PointerClickHandler {
 public:
  Ref<Graphic> graphic;  // the checkmark
  Signal<bool> onValueChanged;
  std::vector<SceneCall> onValueChangedCalls;  // data: "onValueChanged"

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnEnable() override;
  void OnPointerClick(PointerEventData& e) override;
  static void Reflect(TypeBuilder<Toggle>& t);

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace eng
