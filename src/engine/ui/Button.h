#pragma once
// Button: runs onClick when a press is released over it (the pointer up over
// the same object that got the down) while it is interactable. Scene data
// binds calls in "onClick"; code connects to the onClick signal. Bound calls
// run first, then code listeners.
#include <vector>

#include "engine/core/Signal.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public PointerClickHandler {
 public:
  Signal<> onClick;
  std::vector<SceneCall> onClickCalls;  // data: "onClick"

  /// Runs the click now (when active and interactable), as a tap would.
  void Press();
  void OnPointerClick(PointerEventData& e) override;
  static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace eng
