/*
 * Small handlers that act on whatever the animated object refers to: the level's popup table, a
 * text, an image or the parent's canvas. They don't call one another; the two thermometer methods
 * share the stored value, and Reflect registers the handlers under the names they are called by. A
 * missing reference makes a handler return without effect, in some cases with a logged warning.
 */
#include "treatment/AnimEvents.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "treatment/LevelManager.h"
#include "treatment/MenuManager.h"

namespace hc {

void AnimEvents::OpenPopup(int order) {
  LevelManager* lm = LevelManager::Current("AnimEvents.OpenPopup");
  if (!lm || !lm->menuManager) return;
  auto& table = lm->menuManager->disabledObjects;
  if (order < 0 || order >= static_cast<int>(table.size()) || !table[order]) {
    eng::Log::Warning("AnimEvents.OpenPopup: no popup ", order, " in the menu manager's table");
    return;
  }
  lm->menuManager->ShowPopUpMenu(table[order].get());
}

void AnimEvents::AddValueToThemometer() {
  // The value grows even when no text is set, so a text assigned later shows the total so far.
  thermometerValue += 0.2;
  if (!thermometerText) return;
  // The reading shown runs one step ahead of the stored value.
  char buf[32];
  // Rounding to tenths hides the error that repeated adding of 0.2 builds up. After a reset the
  // first call stores 35.7 and shows 35.9.
  std::snprintf(buf, sizeof buf, "%.1f", std::round((thermometerValue + 0.2) * 10) / 10);
  thermometerText->text = buf;
}

void AnimEvents::ResetThermometer() {
  thermometerValue = 35.5;
  if (thermometerText) thermometerText->text = "35.5";
}

void AnimEvents::SetOrderInLayer() {
  eng::SceneObject* parent = gameObject()->parent();
  auto* canvas = parent ? parent->GetComponent<eng::Canvas>() : nullptr;
  if (!canvas) {
    eng::Log::Warning("AnimEvents.SetOrderInLayer: the parent of \"", name(), "\" has no canvas");
    return;
  }
  // The canvas lifted is the parent's, so whatever else it draws rises too; nothing here lowers it
  // again.
  canvas->overrideSorting = true;
  canvas->sortingOrder = 2;
}

void AnimEvents::SetImageToBeTransparent() {
  if (objectImage) objectImage->SetSprite(transparentSprite.shared());
}

void AnimEvents::LoadScene() { eng::Engine::Current()->LoadScene("LoadScene"); }

void AnimEvents::Reflect(eng::TypeBuilder<AnimEvents>& t) {
  t.Field("thermometerValue", &AnimEvents::thermometerValue)
      .Field("thermometerText", &AnimEvents::thermometerText)
      .Field("objectImage", &AnimEvents::objectImage)
      .Field("transparentSprite", &AnimEvents::transparentSprite)
      .Method("OpenPopup", &AnimEvents::OpenPopup)
      .Method("AddValueToThemometer", &AnimEvents::AddValueToThemometer)
      .Method("ResetThermometer", &AnimEvents::ResetThermometer)
      .Method("SetOrderInLayer", &AnimEvents::SetOrderInLayer)
      .Method("SetImageToBeTransparent", &AnimEvents::SetImageToBeTransparent)
      .Method("PlayButtonClickSound", &AnimEvents::PlayButtonClickSound)
      .Method("LoadScene", &AnimEvents::LoadScene);
}

}  // namespace hc
