/*
 * Holds the player at the consent screen until the policy is accepted, then shows the health
 * advice and loads the start scene. Start and onEnter both lead into openGame, which starts two
 * independent things: the channel request, answered in ApplyChannel, and the timed jump.
 * `started_` and `opened_` mark how far the gate has come, and `opened_` is not reset, so the gate
 * opens once per instance.
 */
#include "bridge/JPP.h"

#include "bridge/ChannelObj.h"
#include "bridge/ClientIde.h"
#include "bridge/ClientIdeSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace hc {
namespace {

void Show(eng::SceneObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

template <class C>
void ShowOf(const eng::Ref<C>& c, bool shown) {
  if (C* comp = c.get()) comp->gameObject()->SetActive(shown);
}

}  // namespace

// Only the exact stored value counts; a missing or different one brings the consent screen up.
bool JPP::Accepted() { return eng::Prefs::GetString(kAgreeKey) == kAgreed; }

void JPP::StoreAcceptance() {
  eng::Prefs::SetString(kAgreeKey, kAgreed);
  // Saved at once, so the acceptance does not depend on a later save.
  eng::Prefs::Save();
}

void JPP::Start() {
  // A missing button costs only a warning; the others are still bound.
  auto bind = [this](const eng::Ref<eng::Button>& b, const char* what, void (JPP::*fn)()) {
    if (eng::Button* button = b.get()) {
      button->onClick.Connect(this, [this, fn] { (this->*fn)(); });
    } else {
      eng::Log::Warning("JPP: no ", what, " on the consent screen");
    }
  };
  bind(policyBtn, "policy link", &JPP::showPP);
  bind(enterBtn, "accept button", &JPP::onEnter);
  bind(exitBtn, "exit button", &JPP::onExit);
  // Set before the branch below, since waitingForConsent reports false until the gate has started.
  started_ = true;
  if (Accepted()) {
    openGame();
    return;
  }
  Show(hdView.get(), false);
  Show(ppView.get(), true);
}

bool JPP::waitingForConsent() const {
  eng::SceneObject* view = ppView.get();
  // All four conditions are needed: JOperateFunction drops events while this is true, so it must
  // turn false once the gate opens or the view is hidden.
  return started_ && !opened_ && view && view->activeInHierarchy();
}

void JPP::showPP() { ClientIdeSystem::Control(ClientIde::Yscl); }

void JPP::onExit() {
  eng::Log::Info("隐私政策: 不同意, 退出");
  ClientIdeSystem::Control(ClientIde::Quit);
}

void JPP::onEnter() {
  if (opened_) return;  // a second tap while the advice shows
  StoreAcceptance();
  openGame();
}

void JPP::openGame() {
  if (opened_) return;
  // Set before the host is called, so a repeated call returns early and cannot start a second
  // jump.
  opened_ = true;
  ClientIdeSystem::Control(ClientIde::EnterGame);
  Show(ppView.get(), false);
  // The badge and both lines are hidden before the request goes out, so ApplyChannel's later
  // SetActive(true) is not undone, and parts the configuration lacks stay hidden.
  ShowOf(AGE, false);
  ShowOf(SCI_author, false);
  ShowOf(SCI_number, false);
  Show(hdView.get(), true);
  // Bound to this gate: an answer after the scene change is dropped.
  ClientIdeSystem::Control(ClientIde::ChannelInfo,
                           ClientIdeSystem::ChannelCallback(this, [this](const ChannelObj& c) { ApplyChannel(c); }));
  StartRoutine(JumpAfterAdvice());
}

eng::Routine JPP::JumpAfterAdvice() {
  // Real time: the advice must end even if a host left the game paused.
  co_await eng::WaitRealSeconds(kAdviceSeconds);
  JumpGameScene();
}

void JPP::ApplyChannel(const ChannelObj& c) {
  const int32_t age = c.AGE();
  // Ratings count from 1 and the array from 0: rating 3 uses entry 2 and needs at least three
  // sprites. A rating outside 1 to 4, or without a sprite, leaves the badge hidden.
  if (age >= 1 && age <= 4 && static_cast<size_t>(age) <= AGEImgArr.size()) {
    if (eng::Image* badge = AGE.get()) {
      badge->SetSprite(AGEImgArr[static_cast<size_t>(age - 1)].shared());
      badge->gameObject()->SetActive(true);
    }
  }
  if (!c.SCIauthor().empty())
    if (eng::Text* t = SCI_author.get()) {
      t->text = c.SCIauthor();
      t->gameObject()->SetActive(true);
    }
  if (!c.SCInumber().empty())
    if (eng::Text* t = SCI_number.get()) {
      t->text = c.SCInumber();
      t->gameObject()->SetActive(true);
    }
}

void JPP::JumpGameScene() { eng::Engine::Current()->LoadScene(kFirstGameScene); }

void JPP::Reflect(eng::TypeBuilder<JPP>& t) {
  t.Field("ppView", &JPP::ppView)
      .Field("hdView", &JPP::hdView)
      .Field("AGE", &JPP::AGE)
      .Field("SCI_author", &JPP::SCI_author)
      .Field("SCI_number", &JPP::SCI_number)
      .Field("AGEImgArr", &JPP::AGEImgArr)
      .Field("policyBtn", &JPP::policyBtn)
      .Field("enterBtn", &JPP::enterBtn)
      .Field("exitBtn", &JPP::exitBtn)
      .Method("showPP", &JPP::showPP)
      .Method("onExit", &JPP::onExit)
      .Method("onEnter", &JPP::onEnter)
      .Method("openGame", &JPP::openGame)
      .Method("JumpGameScene", &JPP::JumpGameScene);
}

}  // namespace hc
