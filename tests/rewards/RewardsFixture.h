#pragma once
// Reward panel test support: the shell fixture with the profile's clock and
// the device locale in the test's hands, a menu to refresh, and helpers for
// the reward notice and delayed video answers.
#include <chrono>
#include <string>

#include "bridge/ClientIdeMessage.h"
#include "engine/core/Random.h"
#include "profile/BrawnManager.h"
#include "rewards/SignDate.h"
#include "shell/MainPanel.h"
#include "shell/ShellFixture.h"
#include "shell/TipsPanel.h"
#include "shell/UIManager.h"

namespace hc::test {

class RewardsFixture : public ShellFixture {
 public:
  void SetUp() override {
    ShellFixture::SetUp();
    store->SetInt("FirstTestValue", 1);
    SetLocale("en_US.UTF-8");
    SetToday(2025, 3, 10);
  }
  void TearDown() override {
    BrawnManager::Now = &BrawnManager::DefaultNow;
    SignDate::Locale = &SignDate::DefaultLocale;
    ShellFixture::TearDown();
  }

  /// The profile's clock stands at 10:00 local time of that day.
  void SetToday(int y, int m, int d) {
    SignDate::Day day{std::chrono::year{y} / m / d};
    const auto t = SignDate::LocalNoon(day) - std::chrono::hours{2};
    BrawnManager::Now = [t] { return t; };
  }
  void SetLocale(std::string name) {
    SignDate::Locale = [name] { return name; };
  }
  /// Videos answer `ok` after `frames` frames.
  void VideosAnswerLate(bool ok, int frames) {
    ScriptedHost::Script s;
    ScriptedHost::Rule r;
    r.answer = ok ? ScriptedHost::Answer::Succeed : ScriptedHost::Answer::Fail;
    r.delayFrames = frames;
    s.operations.push_back({"TestADShowVideo", r});
    SetScript(s);
  }
  /// Videos never answer on their own (the test sends the answer).
  void VideosWait() {
    ScriptedHost::Script s;
    ScriptedHost::Rule r;
    r.answer = ScriptedHost::Answer::Never;
    s.operations.push_back({"TestADShowVideo", r});
    SetScript(s);
  }
  static void HostSaysWatched() { ClientIdeMessage::Instance->callMsg("reward"); }

  UIManager& ui() { return UIManager::instance(); }
  template <class T>
  T* Open() {
    auto* p = dynamic_cast<T*>(ui().Show(T::kPanelName));
    Step(40);  // opened and initialised
    return p;
  }
  TipsPanel* Notice() { return dynamic_cast<TipsPanel*>(ui().Find("TipsPanel")); }
  /// Waits (at most 1.5 s) for the reward notice, which opens once the win has been seen.
  TipsPanel* WaitForNotice() {
    auto open = [this] {
      TipsPanel* tips = Notice();
      return tips && tips->gameObject()->activeSelf() && !tips->closing();
    };
    return StepUntil(open, 1.5) ? Notice() : nullptr;
  }
  /// Collects the reward notice through its button; false when none opens.
  bool Collect() {
    TipsPanel* tips = WaitForNotice();
    if (!tips) return false;
    Step(20);
    TapButton(tips->getBtn);
    Step(35);  // closed and gone
    return true;
  }
  int Coins() const { return store->GetInt("TestCoins", 0); }
  int Brawns() const { return store->GetInt("TestBrawns", 0); }
};

}  // namespace hc::test
