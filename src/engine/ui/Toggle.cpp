/*
 * Keeps a flag and the checkmark's tint alpha in step. SetIsOn stores the value and repaints
 * first, then tells scene-bound calls and, after them, code listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"

namespace eng {

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) {
    Color c = g->tintColor();
    c.a = isOn_ ? 1.0f : 0.0f;
    g->SetTintColor(c);
  }
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  // An unchanged value ends here, so a listener that sets the same value again starts no second
  // round.
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  MessageArg v;
  v.kind = MessageArg::Kind::Bool;
  v.b = on;
  InvokeAll(onValueChangedCalls, "Toggle \"" + name() + "\"", &v);
  onValueChanged.Emit(on);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // Scene data writes isOn_ directly, without a repaint, so the graphic is brought in line here.
  ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
  t.Inherit<Selectable>()
      .Field("isOn", &Toggle::isOn_)
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChangedCalls)
      .Method("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace eng
