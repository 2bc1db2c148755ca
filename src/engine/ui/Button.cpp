/*
 * Routes left clicks through Press, so clicks and calls from code or scene data pass the same
 * check for an active, interactable button.
 */
#include "engine/ui/Button.h"

#include "engine/data/Reflect.h"

namespace eng {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  InvokeAll(onClickCalls, "Button \"" + name() + "\"");
  onClick.Emit();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button == InputButton::Left) Press();
}

void Button::Reflect(TypeBuilder<Button>& t) {
  t.Inherit<Selectable>().Field("onClick", &Button::onClickCalls).Method("Press", &Button::Press);
}

}  // namespace eng
