/*
 * Turns pointer events and the interactable state into one tint on a graphic. The pointer handlers
 * only record pointer ids in two sets; Update then derives the state from those sets and
 * IsInteractable, and moves the shown colour toward that state's colour. Enabling and disabling
 * skip the fade. The JSON reader for ColorBlock is here too, so the colours can come from data.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {

/// "colors": {"normalColor", "highlightedColor", "pressedColor", "disabledColor", "colorMultiplier", "fadeDuration"}
template <>
struct FieldTraits<ColorBlock> {
  static constexpr const char* kKind = "colour block {normalColor, highlightedColor, pressedColor, disabledColor, colorMultiplier, fadeDuration}";
  static bool Read(ColorBlock& out, const json& j, LoadContext& ctx) {
    if (!j.is_object()) return false;
    // Keys that are absent keep the value already in out. An unknown key is reported and skipped,
    // while a bad value ends the read with false, leaving the keys before it already written.
    for (auto& [key, v] : j.items()) {
      bool ok = true;
      if (key == "normalColor") ok = ReadColor(out.normalColor, v);
      else if (key == "highlightedColor") ok = ReadColor(out.highlightedColor, v);
      else if (key == "pressedColor") ok = ReadColor(out.pressedColor, v);
      else if (key == "disabledColor") ok = ReadColor(out.disabledColor, v);
      else if (key == "colorMultiplier") ok = FieldTraits<float>::Read(out.colorMultiplier, v, ctx);
      else if (key == "fadeDuration") ok = FieldTraits<float>::Read(out.fadeDuration, v, ctx);
      else {
        ctx.Error("colors: unknown key \"" + key + "\"");
        continue;
      }
      if (!ok) {
        ctx.Error("colors: bad value for \"" + key + "\"");
        return false;
      }
    }
    return true;
  }
  static void Copy(ColorBlock& d, const ColorBlock& s, const CloneContext&) { d = s; }
};

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableFor(gameObject()); }

Selectable::SelectionState Selectable::currentState() const {
  // The order is the priority: Disabled hides a press, and a held pointer that slides off still
  // shows Pressed, because leaving changes only inside_.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown()) return SelectionState::Pressed;
  if (isPointerInside()) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::TargetTint(SelectionState s) const {
  Color c = colors.normalColor;
  switch (s) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  return c * colors.colorMultiplier;
}

void Selectable::RefreshTint(bool instant) {
  if (!targetGraphic && !targetGraphic.IsGone()) targetGraphic = GetComponent<Graphic>();
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (transition != Transition::ColorTint) {
    // White takes back the tint set earlier; tinted_ makes this happen once, not on each update.
    if (tinted_) g->SetTintColor(Color::White());
    tinted_ = false;
    return;
  }
  Color to = TargetTint(currentState());
  if (instant || colors.fadeDuration <= 0) {
    shown_ = fadeTo_ = to;
    fadeT_ = 1;
  } else {
    if (!(to == fadeTo_)) {
      // A target that changes in mid-fade starts from the colour now shown, so the tint does not
      // jump.
      fadeFrom_ = shown_;
      fadeTo_ = to;
      fadeT_ = 0;
    }
    if (fadeT_ < 1) {
      // With a fadeDuration of 0.1 and frames of 0.016 s, fadeT_ grows by 0.16 and reaches 1 on
      // the seventh update.
      fadeT_ = std::min(1.0f, fadeT_ + Time::unscaledDeltaTime() / colors.fadeDuration);
      shown_ = Color::Lerp(fadeFrom_, fadeTo_, fadeT_);
    }
  }
  g->SetTintColor(shown_);
  tinted_ = true;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshTint(true); }

void Selectable::OnDisable() {
  // Emptied before the refresh, so the final tint cannot be Highlighted or Pressed.
  inside_.clear();
  pressing_.clear();
  RefreshTint(true);
}

void Selectable::Update() { RefreshTint(false); }

void Selectable::OnPointerDown(PointerEventData& e) {
  // Ids instead of a flag: with two touches down, the widget stays pressed until both are
  // released.
  if (e.button == InputButton::Left) pressing_.insert(e.pointerId);
}
void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button == InputButton::Left) pressing_.erase(e.pointerId);
}
void Selectable::OnPointerEnter(PointerEventData& e) { inside_.insert(e.pointerId); }
void Selectable::OnPointerExit(PointerEventData& e) { inside_.erase(e.pointerId); }

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable)
      .Enum("transition", &Selectable::transition, {"None", "ColorTint"})
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("colors", &Selectable::colors);
}

}  // namespace eng
