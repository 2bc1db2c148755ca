#pragma once
// Selectable: the base of buttons, toggles and sliders. It tracks the
// pointers over and pressing it and tints its target graphic by state
// (normal, highlighted, pressed, disabled). It is interactable when its own
// flag is set and no CanvasGroup above has interactable off; that gates the
// widget's action only, never raycasts or other handlers on the object.
#include <set>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

template <class T> class TypeBuilder;
class Graphic;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // seconds, unscaled
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;  // the graphic on the same object when unset
  ColorBlock colors;

  /// Own flag and every CanvasGroup above.
  bool IsInteractable() const;
  SelectionState currentState() const;
  bool isPointerInside() const { return !inside_.empty(); }
  bool isPointerDown() const { return !pressing_.empty(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  static void Reflect(TypeBuilder<Selectable>& t);

 protected:
  /// Applies the state's tint, fading over colors.fadeDuration unless instant.
  void RefreshTint(bool instant);

 private:
  Color TargetTint(SelectionState s) const;
  std::set<int> inside_, pressing_;  // pointer ids
  Color fadeFrom_{1, 1, 1, 1}, fadeTo_{1, 1, 1, 1}, shown_{1, 1, 1, 1};
  float fadeT_ = 1;
  bool tinted_ = false;
};

}  // namespace eng
