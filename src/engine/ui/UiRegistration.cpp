// Registers the visual UI components (type names = class names).
#include "engine/data/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void RegisterUiComponents() {
  TypeInfo& rt = RegisterComponent<RectTransform>("RectTransform");
  // Copies take the offset as the source shows it now, after any direct
  // transform moves, not the stale stored value.
  for (FieldInfo& f : rt.fields)
    if (f.name == "anchoredPosition")
      f.copy = [](Component* d, const Component* s, const CloneContext&) {
        static_cast<RectTransform*>(d)->InitAnchoredPosition(static_cast<const RectTransform*>(s)->anchoredPosition());
      };
  RegisterComponent<Canvas>("Canvas");
  RegisterComponent<CanvasScaler>("CanvasScaler");
  RegisterComponent<CanvasGroup>("CanvasGroup");
  RegisterComponent<Image>("Image");
  RegisterComponent<Text>("Text");
  RegisterComponent<RectMask2D>("RectMask2D");
  RegisterComponent<Mask>("Mask");
  RegisterComponent<Shadow>("Shadow");
  RegisterComponent<Outline>("Outline");
  RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
  RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
  RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
  RegisterComponent<AspectRatioFitter>("AspectRatioFitter");
  RegisterComponent<LayoutElement>("LayoutElement");
}

}  // namespace eng
