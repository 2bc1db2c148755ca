#include "bridge/JPPDetails.h"

#include "bridge/ClientIde.h"
#include "bridge/ClientIdeSystem.h"
#include "bridge/PhoneCanvas.h"
#include "bridge/PrivacyText.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace hc {
namespace {
eng::Ref<JPPDetails>& Instance() {
  static eng::Ref<JPPDetails> current;
  return current;
}
}  // namespace

JPPDetails* JPPDetails::Current() { return Instance().get(); }

void JPPDetails::Awake() {
  if (!Instance()) Instance() = this;
  if (eng::SceneObject* v = View.get()) v->SetActive(false);
}

void JPPDetails::OnDestroy() {
  if (Instance().get() == this) Instance() = nullptr;
}

void JPPDetails::Start() {
  if (eng::Button* b = closeBtn.get()) b->onClick.Connect(this, [this] { hide(); });
  FitPhoneCanvas(*this);  // laid out for a phone held either way, as the full native ad view is
}

void JPPDetails::show() {
  // A newer request replaces an unanswered one (the bridge's single slot).
  ClientIdeSystem::Control(ClientIde::YsclVal,
                           ClientIdeSystem::StringCallback(this, [this](const std::string& text) { OnText(text); }));
}

void JPPDetails::OnText(const std::string& text) {
  // "-1": the host has no text; the game's own policy stands in (in the language shown).
  if (eng::Text* t = contetText.get()) t->text = text == "-1" ? GamePrivacyPolicy() : text;
  if (eng::SceneObject* v = View.get()) v->SetActive(true);
  eng::Canvas::EnsureLayout();
  if (eng::ScrollRect* s = scrollView.get()) {
    s->StopMovement();
    s->SetVerticalNormalizedPosition(1);
  }
}

void JPPDetails::hide() {
  if (eng::SceneObject* v = View.get()) v->SetActive(false);
}

bool JPPDetails::shown() const {
  eng::SceneObject* v = View.get();
  return v && v->activeInHierarchy();
}

void JPPDetails::Reflect(eng::TypeBuilder<JPPDetails>& t) {
  t.Field("contetText", &JPPDetails::contetText)
      .Field("View", &JPPDetails::View)
      .Field("scrollView", &JPPDetails::scrollView)
      .Field("closeBtn", &JPPDetails::closeBtn)
      .Method("show", &JPPDetails::show)
      .Method("hide", &JPPDetails::hide);
}

}  // namespace hc
