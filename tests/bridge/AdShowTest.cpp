/*
 * Checks what the game sends to its host for ads and related actions, and how it reacts to the
 * answers. Outgoing calls are recorded as text in the form "operation|argument", and a test plays
 * the host by passing an answer back under a callback name. The first tests call the AdShow
 * functions directly. The later ones attach small components to scene objects, step the engine so
 * that they ask their question, and then check what is shown, hidden or moved. The language
 * source, the leave-game check and the headless flag outlive a single test, so tests that replace
 * them have to put them back.
 */
#include "bridge/AdShow.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>

#include "bridge/AdBtnAnime.h"
#include "bridge/AdShowDesktop.h"
#include "bridge/AdShowIcon.h"
#include "bridge/AdShowNotBtnView.h"
#include "bridge/AdShowSideBar.h"
#include "bridge/AdShowTurn.h"
#include "bridge/AdShowView.h"
#include "bridge/AdaptScreen.h"
#include "bridge/BridgeFixture.h"
#include "bridge/CurrentLanguage.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Graphic.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

namespace hc::test {
namespace {

class AdShowTest : public BridgeFixture {
 protected:
  void TearDown() override {
    // The alert test installs a source that refers to one of its local variables. It must be
    // removed before anything asks for the language again.
    SetCurrentLanguageSource(nullptr);
    BridgeFixture::TearDown();
  }
};

TEST_F(AdShowTest, EachMomentSendsItsOperation) {
  struct Case {
    const char* what;
    std::function<void()> call;
    // The calls expected in this order, each as operation, bar and argument. Nothing follows the
    // bar when the operation takes no argument.
    std::vector<std::string> sent;
  };
  const std::vector<Case> cases = {
      {"AdCom", AdShow::AdCom, {"ADShowNative|101"}},
      {"AdComTest", AdShow::AdComTest, {"TestADShowNative|101"}},
      {"AdPause", AdShow::AdPause, {"ADShowNative|101", "TestADInterstitial|"}},
      {"AdLoad", AdShow::AdLoad, {"ADShowNative|102"}},
      {"AdLoadEnd", AdShow::AdLoadEnd, {"ADShowNative|144"}},
      {"AdWin", AdShow::AdWin, {"TestADShowNative|103"}},
      {"AdLost", AdShow::AdLost, {"TestADShowNative|104"}},
      {"AdLevelChoose", AdShow::AdLevelChoose, {"ADShowNative|105"}},
      {"AdHome", AdShow::AdHome, {"ADShowNative|106"}},
      {"AdOther", AdShow::AdOther, {"ADShowNative|107"}},
      {"AdInGame", AdShow::AdInGame, {"ADShowNative|108"}},
      {"AdInGamePause", AdShow::AdInGamePause, {"ADShowNative|109"}},
      {"AdStartToGame", AdShow::AdStartToGame, {"ADShowNative|110"}},
      {"AdQuit", AdShow::AdQuit, {"ADShowQuit|"}},
      {"AdLogout", AdShow::AdLogout, {"onLogout|"}},
      {"AdYscl", AdShow::AdYscl, {"YinSiZhengCe|"}},
      {"AdMore", AdShow::AdMore, {"ADShowMoreExciting|"}},
      {"AdSideBar", AdShow::AdSideBar, {"onShowSideCardView|"}},
      {"AdVibLong", AdShow::AdVibLong, {"onVibrateLong|"}},
      {"AdVibShort", AdShow::AdVibShort, {"onVibrateShort|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record keeps growing otherwise, and a case would be compared with the calls of the cases
    // before it. AdPause shows why the whole list is compared: it must send two calls, in order.
    bridge->ClearCalls();
    c.call();
    EXPECT_EQ(Calls(), c.sent);
  }
}

TEST_F(AdShowTest, ThePrivacyPageAndMoreGamesWaitForTheGrownUpCheck) {
  // With the check closed, the request is noted by its operation name in gateAsks and no call goes
  // out.
  gateOpen = false;
  AdShow::AdYscl();
  AdShow::AdMore();
  EXPECT_TRUE(Calls().empty()) << "nothing leaves the game before a grown-up lets it";
  EXPECT_EQ(gateAsks, (std::vector<std::string>{"YinSiZhengCe", "ADShowMoreExciting"}));
  AdShow::AdCom();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"ADShowNative|101"})) << "ad moments themselves ask no check";

  // With no check installed a window lets nothing out; a headless run goes straight on.
  LeaveGameGate::Check saved = LeaveGameGate::Install(nullptr);
  // The flag applies to the whole process, so its value is kept and put back at the end, as is the
  // installed check.
  bool wasHeadless = eng::Application::isHeadless();
  bridge->ClearCalls();
  eng::Application::SetHeadless(false);
  AdShow::AdMore();
  EXPECT_TRUE(Calls().empty());
  eng::Application::SetHeadless(true);
  AdShow::AdMore();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"ADShowMoreExciting|"}));
  eng::Application::SetHeadless(wasHeadless);
  LeaveGameGate::Install(std::move(saved));
}

TEST_F(AdShowTest, TheAlertSpeaksTheCurrentLanguage) {
  struct Case {
    Language lang;
    const char* sent;
  };
  for (const Case& c : {Case{Language::Chinese, "ADShowAlert|今日已签到!"}, Case{Language::English, "ADShowAlert|Signed in!"}}) {
    // The source is asked each time a text is needed, so exchanging it is enough to switch the
    // language without creating anything anew.
    SetCurrentLanguageSource([&] { return c.lang; });
    bridge->ClearCalls();
    AdShow::AdAlert("今日已签到!", "Signed in!");
    EXPECT_EQ(Calls(), std::vector<std::string>{c.sent});
    // AdFanYi returns its first argument for Chinese and its second for English, the same choice
    // the alert makes.
    EXPECT_EQ(AdShow::AdFanYi("中", "en"), c.lang == Language::Chinese ? "中" : "en");
  }
}

TEST_F(AdShowTest, QuitAndOppoChecksFollowTheChannel) {
  struct Case {
    const char* payload;
    const char* quit;
    bool oppo;
  };
  // "oppo" counts as the channel asked for but "oppo_rpk" does not, so the name must match as a
  // whole. With an empty answer the game quits at once instead of showing a dialog that the
  // channel did not ask for.
  const Case cases[] = {
      {R"({"showExit": true, "channelName": "oppo"})", "dialog", true},
      {R"({"showExit": false, "channelName": "oppo_rpk"})", "quit at once", false},
      {"", "quit at once", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    // Drops the channel data kept from the previous case, so that each case depends on its own
    // payload.
    receiver->stored = {};
    std::string quit;
    bool oppo = false;
    AdShow::AdQuitFrom([&] { quit = "dialog"; }, [&] { quit = "quit at once"; });
    AdShow::AdIsOppo([&] { oppo = true; });
    AdShow::AdQuitFrom(nullptr, nullptr);  // absent callbacks are skipped
    // Three questions were asked above, counting the one without callbacks, so three answers are
    // sent.
    Answer("callChannel", c.payload);
    Answer("callChannel", c.payload);
    Answer("callChannel", c.payload);
    EXPECT_EQ(quit, c.quit);
    EXPECT_EQ(oppo, c.oppo);
  }
}

TEST_F(AdShowTest, DesktopShortcutReportsBothOutcomes) {
  for (const char* answer : {"true", "false"}) {
    SCOPED_TRACE(answer);
    std::string got;
    eng::LogCapture log;
    AdShow::AdDesktop([&] { got = "made"; }, [&] { got = "not made"; });
    // Calls from the first round are still in the record, so only the last one is looked at.
    EXPECT_EQ(Calls().back(), "onInstallShortcut|");
    Answer("callBool", answer);
    EXPECT_EQ(got, std::string(answer) == "true" ? "made" : "not made");
    EXPECT_TRUE(log.Contains(std::string(answer) == "true" ? "创建桌面图标成功!" : "创建桌面图标失败!"));
  }
}

// The result is the second date minus the first, counted in calendar days and not in spans of 24
// hours. It is negative when the second date is the earlier one.
TEST(AdDayDiff, CountsCalendarDaysInLocalTime) {
  auto at = [](int y, int mo, int d, int h, int mi) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0. A tm_isdst of -1 lets mktime work out
    // whether daylight saving time applies on that date.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
  };
  eng::Log::SetQuiet(true);
  // Two minutes apart, but midnight lies between them, so this is one day. The next line is almost
  // 24 hours within one date and gives 0.
  EXPECT_EQ(AdShow::AdDayDiff(at(2026, 12, 23, 23, 59), at(2026, 12, 24, 0, 1)), 1);
  EXPECT_EQ(AdShow::AdDayDiff(at(2026, 12, 23, 0, 1), at(2026, 12, 23, 23, 59)), 0);
  EXPECT_EQ(AdShow::AdDayDiff(at(2026, 12, 24, 8, 0), at(2026, 12, 23, 8, 0)), -1);
  // 2024 is a leap year: from 28 February over the 29th to 1 March makes 2 days.
  EXPECT_EQ(AdShow::AdDayDiff(at(2024, 2, 28, 12, 0), at(2024, 3, 1, 12, 0)), 2);
  EXPECT_EQ(AdShow::AdDayDiff(at(2025, 12, 31, 12, 0), at(2026, 1, 1, 12, 0)), 1);
  eng::LogCapture log;
  AdShow::AdDayDiff(at(2026, 12, 23, 10, 0), at(2026, 12, 25, 10, 0));
  // The log line names the later argument first, in the order of the subtraction.
  EXPECT_TRUE(log.Contains("2026/12/25-2026/12/23=2"));
  eng::Log::SetQuiet(false);
}

class ChannelSwitchesTest : public BridgeFixture {};

TEST_F(ChannelSwitchesTest, SwitchesShowWhatTheChannelAllows) {
  struct Case {
    const char* payload;
    bool icon, side, turn;
  };
  // The icon follows showAdIcon and the side bar follows showSideCard. The turn object has no key
  // of its own in these payloads: it is on for the vivo row and off for the three rows whose
  // channel name starts with oppo.
  const Case cases[] = {
      {R"({"channelName": "oppo_rpk", "showAdIcon": true})", true, false, false},
      {R"({"channelName": "oppo"})", false, false, false},
      {R"({"channelName": "vivo", "showSideCard": true})", false, true, true},
      {R"({"channelName": "oppo_o_rpk", "showSideCard": true, "showAdIcon": true})", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    eng::SceneObject* icon = Make("Icon");
    eng::SceneObject* icon2 = Make("Icon2");
    eng::SceneObject* side = Make("Side");
    eng::SceneObject* turn = Make("Turn");
    eng::SceneObject* turn2 = Make("Turn2");
    icon->AddComponent<AdShowIcon>();
    icon2->AddComponent<AdShowIcon>();
    side->AddComponent<AdShowSideBar>();
    turn->AddComponent<AdShowTurn>();
    turn2->AddComponent<AdShowTurn>();
    Step();  // start: each asks once
    // One question from each of the five components. The count is asserted because the five
    // answers below are matched to it.
    ASSERT_EQ(receiver->ActionCh.size(), 5u);
    Answer("callChannel", c.payload);  // one answer updates every switch of the asking kind
    // The remaining answers are empty and must not undo what the payload has set.
    Answer("callChannel", "");
    Answer("callChannel", "");
    Answer("callChannel", "");
    Answer("callChannel", "");
    EXPECT_EQ(icon->activeSelf(), c.icon);
    EXPECT_EQ(icon2->activeSelf(), c.icon);
    EXPECT_EQ(side->activeSelf(), c.side);
    EXPECT_EQ(turn->activeSelf(), c.turn);
    EXPECT_EQ(turn2->activeSelf(), c.turn);
    for (auto* o : {icon, icon2, side, turn, turn2}) engine->Destroy(o);
    Step();
  }
}

TEST_F(ChannelSwitchesTest, TheSettingsStripAndTheSafeInset) {
  eng::SceneObject* strip = Make("Strip");
  auto* view = strip->AddComponent<AdShowView>();
  eng::SceneObject* policy = Make("Policy", strip);
  eng::SceneObject* more = Make("More", strip);
  eng::SceneObject* res = Make("Account", strip);
  eng::SceneObject* mail = Make("Mail", strip);
  mail->AddComponent<eng::RectTransform>();
  auto* text = mail->AddComponent<eng::Text>();
  view->policyButton = policy;
  view->moreButton = more;
  view->resButton = res;
  view->emailText = text;

  eng::SceneObject* frameObj = Make("Frame");
  // The anchors are stretched over the whole parent, so the two offsets measure the distance from
  // its edges and an inset can be read directly from them.
  auto* frame = frameObj->AddComponent<eng::RectTransform>();
  frame->SetAnchorMin({0, 0});
  frame->SetAnchorMax({1, 1});
  eng::SceneObject* adaptObj = Make("Adapt");
  auto* adapt = adaptObj->AddComponent<AdaptScreen>();
  adapt->formTransForm = frame;
  adapt->IsPortrait = false;

  SetCurrentLanguageSource([] { return Language::English; });
  // The first frame starts the components, and the strip and the screen adapter each ask for the
  // channel. That is why two answers follow.
  Step();
  Answer("callChannel", R"({"ysclBtn": true, "moreGames": false, "showLogout": true, "showMail": true,
      "mail": "help@clinic.example", "safeSize": 48})");
  Answer("callChannel", "");
  EXPECT_TRUE(policy->activeSelf());
  EXPECT_FALSE(more->activeSelf());
  EXPECT_TRUE(res->activeSelf());
  EXPECT_TRUE(mail->activeSelf());
  EXPECT_EQ(text->text, "Email:help@clinic.example");
  EXPECT_EQ(adapt->width, 48);
  // In landscape the inset of 48 is taken from the left and right: +48 on the minimum corner and
  // -48 on the maximum one, with the height unchanged.
  EXPECT_EQ(frame->offsetMin(), eng::Vec2(48, 0));
  EXPECT_EQ(frame->offsetMax(), eng::Vec2(-48, 0));

  adapt->IsPortrait = true;
  // In portrait the same method insets top and bottom and records the size in `hight`. The
  // horizontal inset from before has to be gone again.
  adapt->Inset(20);
  EXPECT_EQ(adapt->hight, 20);
  EXPECT_EQ(frame->offsetMin(), eng::Vec2(0, 20));
  EXPECT_EQ(frame->offsetMax(), eng::Vec2(0, -20));

  SetCurrentLanguageSource([] { return Language::Chinese; });
  ChannelObj c(Channel::vivo, Platform::Android, {}, false, false, true, false, false, false, false, 0, 0, "x@y", "", "");
  // Apply is called directly with a hand-made channel, so the strip is updated without a question
  // to the host. The policy button, shown a moment ago, must be hidden again.
  view->Apply(c);
  EXPECT_EQ(text->text, "客服邮箱:x@y");
  EXPECT_FALSE(policy->activeSelf());

  bridge->ClearCalls();
  view->OnClickPolicyButton();
  view->OnClickMoreButton();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"YinSiZhengCe|", "ADShowMoreExciting|"}));
}

TEST_F(ChannelSwitchesTest, DesktopButtonAndIconAdView) {
  eng::SceneObject* desk = Make("Desktop");
  desk->AddComponent<AdShowDesktop>();
  eng::SceneObject* iconView = Make("IconView");
  iconView->AddComponent<AdShowNotBtnView>();
  Step();
  // The questions go out in the order in which the objects were made.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"onHasShortcutInstalled|", "showIconNavtive|0_100"}));
  Answer("callBool", "true");
  EXPECT_FALSE(desk->activeSelf()) << "hidden once a shortcut exists";
}

TEST_F(ChannelSwitchesTest, TheAdButtonSwingsOnRealTimeAndStopsWithItsButton) {
  // The swing runs on the tween system, so the system is added before the first frame starts the
  // component.
  engine->AddSystem<eng::TweenSystem>();
  eng::SceneObject* button = Make("AdButton");
  auto* swing = button->AddComponent<AdBtnAnime>();
  swing->fadeTime = 0.5f;
  eng::Time::SetTimeScale(0);  // the swing ignores the pause
  Step();
  Advance(0.5);
  // With a fadeTime of 0.5 the button reaches 20 degrees after 0.5 s and is back at 0 after 1 s.
  // Another 0.25 s is halfway up the next swing, hence 10, which also shows that the movement
  // repeats.
  EXPECT_NEAR(button->eulerAngles().z, 20, 1.0);
  Advance(0.5);
  EXPECT_NEAR(button->eulerAngles().z, 0, 1.0);
  Advance(0.25);
  EXPECT_NEAR(button->eulerAngles().z, 10, 1.0);
  // The time scale is global, so it is set back to normal for whatever runs next.
  eng::Time::SetTimeScale(1);
  // The handle is copied because the component goes away with the button, while the handle can
  // still be asked whether the sequence is running.
  eng::SequenceHandle seq = swing->sequence;
  EXPECT_TRUE(seq.IsActive());
  engine->Destroy(button);
  Step(2);
  EXPECT_FALSE(seq.IsActive());
  // Nothing may be left in the tween system, or it would go on turning an object that no longer
  // exists.
  EXPECT_EQ(engine->GetSystem<eng::TweenSystem>()->activeCount(), 0u);
}

}  // namespace
}  // namespace hc::test
