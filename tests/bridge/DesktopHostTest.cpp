/*
 * Plays the part of both the game and the player against a DesktopHost, and checks the answers,
 * the overlays and the calls that come out. Requests go in through Sys::Control and AdShow, and
 * answers come back through callbacks that write into strings or lists, which a test compares
 * after moving frames with Step or Advance. Mouse, touch and keys come from a scripted input
 * source, so an input takes effect on the frames stepped after it. The language source and the
 * time scale outlive a test, so the fixture puts them back. The configuration tests need no
 * frames: they write JSON to a temporary folder and hand it to the static readers.
 */
#include "bridge/DesktopHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bridge/ADCanvasInfo.h"
#include "bridge/AdShow.h"
#include "bridge/BridgeFixture.h"
#include "bridge/ClientIdeSystem.h"
#include "bridge/CurrentLanguage.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace hc::test {
namespace {

using Sys = ClientIdeSystem;

class DesktopHostTest : public BridgeFixture {
 public:
  // The base SetUp has to run first, because the engine and bridge used below come from it.
  void SetUp() override {
    BridgeFixture::SetUp();
    // The taps below use fixed positions worked out for 1280 by 720, so a change here has to be
    // carried over to them.
    eng::Screen::Set(1280, 720, 96);
    input = engine->AddSystem<eng::InputSystem>()->SetSource(std::make_unique<eng::ScriptedInputSource>());
    Install("");
  }
  // The language source may hold a lambda from the test, and a time scale of 0 would leave the
  // next test paused, so both are reset here even when an assertion ended the test early.
  void TearDown() override {
    SetCurrentLanguageSource(nullptr);
    eng::Time::SetTimeScale(1);
    BridgeFixture::TearDown();
  }
  // Puts a new host in place of the current one. The raw pointer is taken before the move, since
  // `h` is null afterwards; the bridge owns the host and `desktop` only borrows it. A pointer
  // saved before a second call no longer refers to the installed host.
  void Install(const std::string& channel, std::vector<DesktopHost::OperateEvent> operate = {}) {
    auto h = std::make_unique<DesktopHost>(channel, DesktopHost::SampleAds{}, std::move(operate));
    desktop = h.get();
    bridge->SetHost(std::move(h));
  }
  /// Asks for a video; the answer lands in `result` ("" while waiting).
  void AskVideo() {
    // Without this, a "failed" left over from the previous round of a loop would pass for the new
    // answer.
    result.clear();
    Sys::Control("ADShowVideo", "Coins", true, [this](bool ok) { result = ok ? "reward" : "failed"; });
  }
  DesktopHost* desktop = nullptr;
  // Borrowed from the input system, which was given the unique_ptr in SetUp.
  eng::ScriptedInputSource* input = nullptr;
  std::string result;
};

TEST_F(DesktopHostTest, AVideoWatchedToTheEndEarnsTheReward) {
  AskVideo();
  ASSERT_TRUE(desktop->videoPlaying());
  ASSERT_NE(engine->Find("HostVideoOverlay"), nullptr);
  eng::Time::SetTimeScale(0);  // a paused game still plays the video
  // Stops half a second before the end, where there must be no answer yet. The 0.6 below then
  // carries the clock 0.1 seconds past the end.
  Advance(DesktopHost::kVideoSeconds - 0.5);
  EXPECT_EQ(result, "");
  EXPECT_NE(engine->Find("HostVideoOverlay/Countdown"), nullptr);
  Advance(0.6);
  Step();
  EXPECT_EQ(result, "reward");
  EXPECT_FALSE(desktop->videoPlaying());
  EXPECT_EQ(engine->Find("HostVideoOverlay"), nullptr);
}

TEST_F(DesktopHostTest, ClosingTheVideoEarlyFailsIt) {
  // Each way of closing takes the fixture as a parameter, so the table can hold plain lambdas
  // without captures and run them in turn on the same host.
  struct Case {
    const char* how;
    std::function<void(DesktopHostTest&)> close;
  };
  const Case cases[] = {
      {"close button", [](DesktopHostTest& t) { t.desktop->closeButton()->GetComponent<eng::Button>()->Press(); }},
      {"tap without an event system",
       [](DesktopHostTest& t) {
         // 70 in from the far edges of the 1280 by 720 screen gives (1210, 650), a point that has
         // to lie on the close button. Moving the button in the host means moving this point too.
         eng::Vec2 at{1280 - 70, 720 - 70};
         t.input->MoveMouse(at);
         t.input->PressMouse(0);
         // Press and release fall on different frames, so the tap is seen as a press followed by a
         // release. The frame for the release comes from the Step(3) in the loop.
         t.Step();
         t.input->ReleaseMouse(0);
       }},
      {"escape key", [](DesktopHostTest& t) { t.input->PressKey("escape"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    AskVideo();
    // Thirty frames in, the video is under way but not over, which the assertion confirms before
    // the close is tried.
    Step(30);
    ASSERT_TRUE(desktop->videoPlaying());
    c.close(*this);
    Step(3);
    EXPECT_EQ(result, "failed");
    EXPECT_FALSE(desktop->videoPlaying());
    // The escape case never lets go of its key. Input still held here would run on into the next
    // round.
    input->ReleaseAll();
    Step(2);
  }
}

TEST_F(DesktopHostTest, ATapBesideTheCloseButtonDoesNotCloseTheVideo) {
  AskVideo();
  Step();
  // The middle of the 1280 by 720 screen, well away from the close button. The empty result
  // afterwards shows that the request is still waiting and was neither rewarded nor failed.
  input->MoveMouse({640, 360});
  input->PressMouse(0);
  Step();
  input->ReleaseMouse(0);
  Step(3);
  EXPECT_TRUE(desktop->videoPlaying());
  EXPECT_EQ(result, "");
}

TEST_F(DesktopHostTest, ASecondRequestRestartsTheVideoAndTheFirstFails) {
  AskVideo();
  Advance(3);
  std::string second;
  Sys::Control("ADShowVideo", "Levels", true, [&](bool ok) { second = ok ? "reward" : "failed"; });
  // Checked with no frame in between: the first request has to be failed during the second call
  // itself, so that its caller is not left without an answer.
  EXPECT_EQ(result, "failed");
  // Three seconds had already been played, so a full remaining time shows that the clock started
  // afresh.
  EXPECT_NEAR(desktop->videoRemaining(), DesktopHost::kVideoSeconds, 1e-4);
  Advance(DesktopHost::kVideoSeconds + 0.2);
  EXPECT_EQ(second, "reward");
}

TEST_F(DesktopHostTest, AlertsAreToastsInTheCurrentLanguageForTwoSeconds) {
  SetCurrentLanguageSource([] { return Language::Chinese; });
  AdShow::AdAlert("今日已签到!", "Signed in!");
  EXPECT_TRUE(desktop->toastVisible());
  EXPECT_EQ(desktop->toastText(), "今日已签到!");
  SetCurrentLanguageSource([] { return Language::English; });
  // One second of the first toast is used up before the second alert. The checks below then look
  // at 0.1 seconds before and after the end of a full kToastSeconds counted from the second alert,
  // so they hold only if a new alert restarts the clock.
  Advance(1);
  AdShow::AdAlert("今日已签到!", "Signed in!");
  EXPECT_EQ(desktop->toastText(), "Signed in!");
  Advance(DesktopHost::kToastSeconds - 0.1);
  EXPECT_TRUE(desktop->toastVisible());
  Advance(0.2);
  EXPECT_FALSE(desktop->toastVisible());
  EXPECT_FALSE(engine->Find("HostToast")) << "the toast canvas is switched off";
}

TEST_F(DesktopHostTest, ChannelShortcutsPicturesAndPrivacyAreAnswered) {
  Install(R"({"channelName": "huawei", "showExit": true})");
  // Every callback appends to this one list, so the comparison at the end checks the order of the
  // answers as well as their values.
  std::vector<std::string> got;
  Sys::Control("onChannelInfo", [&](const ChannelObj& c) { got.push_back(std::string(ToString(c.initChannel()))); });
  Sys::Control("onHasShortcutInstalled", [&](bool b) { got.push_back(b ? "installed" : "not installed"); });
  Sys::Control("onInstallShortcut", [&](bool b) { got.push_back(b ? "made" : "not made"); });
  Sys::Control("CustomizeImg", 2, [&](Picture p) { got.push_back(p ? "picture" : "no picture"); });
  Sys::Control("YinSiZhengCeVal", [&](const std::string& t) { got.push_back(t); });
  // Created just before the vibration request, which has no callback; its only trace here is the
  // log line.
  eng::LogCapture log;
  Sys::Control("onVibrateShort");
  Step();
  EXPECT_EQ(got, (std::vector<std::string>{"huawei", "not installed", "made", "no picture", "-1"}));
  EXPECT_TRUE(log.Contains("desktop host: short vibration"));
}

TEST_F(DesktopHostTest, TheConfigurationFileMustBeAJsonObject) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("hc_desktop_cfg_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read.
  std::ofstream(dir / "good.json") << R"({"channelName": "oppo"})";
  std::ofstream(dir / "bad.json") << R"(["oppo"])";
  std::string payload;
  // An empty return value means the file was accepted; otherwise it is the reason for refusing it.
  // The payload is written out again from the parsed JSON, which is why the space after the colon
  // is gone.
  EXPECT_EQ(DesktopHost::CheckConfigFile((dir / "good.json").string(), &payload), "");
  EXPECT_EQ(payload, R"({"channelName":"oppo"})");
  // An array is valid JSON, but the configuration has to be an object at the top.
  EXPECT_NE(DesktopHost::CheckConfigFile((dir / "bad.json").string()), "");
  EXPECT_EQ(DesktopHost::CheckConfigFile((dir / "none.json").string()), "cannot read the file: No such file or directory");

  // Sample ads ride along: taken out of the channel configuration, checked as native ad messages.
  std::ofstream(dir / "ads.json") << R"({"channelName": "oppo", "nativeAd": {"code": 200}, "iconAd": {"code": 200}})";
  std::ofstream(dir / "ad_text.json") << R"({"nativeAd": "code 200"})";
  std::ofstream(dir / "ad_types.json") << R"({"iconAd": {"code": "200"}})";
  DesktopHost::SampleAds samples;
  // Both ad keys leave the payload and land in the samples as compact JSON text, so only
  // channelName remains for the channel.
  EXPECT_EQ(DesktopHost::CheckConfigFile((dir / "ads.json").string(), &payload, &samples), "");
  EXPECT_EQ(payload, R"({"channelName":"oppo"})");
  EXPECT_EQ(samples.nativeAd, R"({"code":200})");
  EXPECT_EQ(samples.iconAd, R"({"code":200})");
  EXPECT_EQ(DesktopHost::CheckConfigFile((dir / "ad_text.json").string()),
            "\"nativeAd\" should be a native ad message (a JSON object)");
  EXPECT_NE(DesktopHost::CheckConfigFile((dir / "ad_types.json").string()).find("ZkLNaviteAdData.code should be an integer"),
            std::string::npos);
  fs::remove_all(dir);
  EXPECT_EQ(DesktopHost::CheckConfigFile(std::string(HC_TEST_DATA_DIR) + "/../../tools/sample_ads.json", &payload, &samples), "");
  EXPECT_NE(samples.nativeAd.find("sample-1"), std::string::npos) << "the sample file in tools/ stays readable";
}

TEST_F(DesktopHostTest, ASampleNativeAdIsShownOnTheGamesAdMoments) {
  const std::string ad =
      R"({"code": 200, "adList": [{"adId": "sample-1", "title": "A sample", "creativeType": 5}]})";
  // Install passes empty sample ads, so this test builds its host by hand. The second field, the
  // icon ad, is left empty.
  auto h = std::make_unique<DesktopHost>("", DesktopHost::SampleAds{ad, ""});
  bridge->SetHost(std::move(h));
  Sys::Control("onReady");
  Step(2);
  auto* card = engine->FindObjectOfType<ADCanvasInfo>();
  ASSERT_NE(card, nullptr) << "the host made the ad canvas once the game was ready";
  // Being ready only creates the card. It stays hidden until the game reaches an ad moment, here
  // the level choice.
  EXPECT_FALSE(card->adShown());
  AdShow::AdLevelChoose();
  Step(2);
  EXPECT_TRUE(card->adShown());
  EXPECT_EQ(card->adId, "sample-1");
  EXPECT_EQ(card->AdTitle->text, "A sample");
  // The last call the host received reports the ad just shown, under the id from the sample.
  EXPECT_EQ(Calls().back(), "reportAdShow|sample-1");
}

TEST_F(DesktopHostTest, ThePolicyPageShowsTheGamesOwnTextInTheWindowUntilClosed) {
  // The page is closed at the end of each round, so the next request has to build its text again
  // in the other language.
  for (Language lang : {Language::English, Language::Chinese}) {
    SetCurrentLanguageSource([lang] { return lang; });
    Sys::Control("YinSiZhengCe");
    ASSERT_TRUE(desktop->policyShown());
    auto* text = engine->Find("HostPolicyPage/Page/Viewport/Text")->GetComponent<eng::Text>();
    ASSERT_NE(text, nullptr);
    // What the game keeps, and that the desktop game sends nothing.
    if (lang == Language::English) {
      EXPECT_NE(text->text.find("keeps a small settings file on this device"), std::string::npos);
      EXPECT_NE(text->text.find("sends nothing about you anywhere"), std::string::npos);
    } else {
      EXPECT_NE(text->text.find("电脑版游戏不会向任何地方发送任何关于你的内容"), std::string::npos);
    }
    Step(2);
    // The corners read below are only right once the layout has been worked out for the page just
    // opened.
    eng::Canvas::EnsureLayout();
    eng::Vec3 c[4];
    desktop->policyCloseButton()->GetComponent<eng::RectTransform>()->GetWorldCorners(c);
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the button.
    eng::Vec2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    input->BeginTouch(1, at);
    Step(2);
    input->EndTouch(1, at);
    Step(2);
    EXPECT_FALSE(desktop->policyShown());
  }
  Sys::Control("YinSiZhengCe");
  ASSERT_TRUE(desktop->policyShown());
  input->PressKey("escape");
  Step(2);
  EXPECT_FALSE(desktop->policyShown()) << "Escape closes it too";
}

TEST_F(DesktopHostTest, TheConfigurationSchedulesOperateEventsInRealTime) {
  // Listed with the later event first on purpose: delivery has to follow the times, not the order
  // in the list.
  Install("", {{2.0f, "Lucky bag rain"}, {0.5f, "Random props"}});
  std::vector<std::string> got;
  ClientIdeMessage::onAcceptOperate.Connect(receiverObject, [&](const std::string& t, bool& handled) {
    got.push_back(t);
    handled = true;
  });
  eng::Time::SetTimeScale(0);  // also while the game is paused
  Advance(0.4);
  EXPECT_TRUE(got.empty());
  // 0.4 + 0.3 = 0.7 seconds, past the first event at 0.5 but short of the one at 2.0. The next 1.5
  // seconds bring the clock to 2.2, past the second.
  Advance(0.3);
  EXPECT_EQ(got, std::vector<std::string>{"Random props"});
  Advance(1.5);
  EXPECT_EQ(got, (std::vector<std::string>{"Random props", "Lucky bag rain"}));
  Advance(5);
  EXPECT_EQ(got.size(), 2u) << "each event once";
}

TEST_F(DesktopHostTest, OperateEventsInTheConfigurationAreCheckedAndLeftOutOfTheChannel) {
  std::vector<DesktopHost::OperateEvent> events;
  EXPECT_EQ(DesktopHost::ReadOperateEvents(R"([{"afterSeconds": 3, "type": "Random props"}])", events), "");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, "Random props");
  EXPECT_FLOAT_EQ(events[0].afterSeconds, 3);
  // In turn: an object in place of the list, a negative time, a time far too large, a time given
  // as text, an unknown type, an extra key and an entry that is not an object.
  for (const char* bad : {R"({"afterSeconds": 3})", R"([{"afterSeconds": -1, "type": "Random props"}])",
                          R"([{"afterSeconds": 1e9, "type": "Random props"}])", R"([{"afterSeconds": "3", "type": "Random props"}])",
                          R"([{"afterSeconds": 3, "type": "Lucky bags"}])", R"([{"afterSeconds": 3, "type": "Random props", "x": 1}])",
                          R"([3])"}) {
    SCOPED_TRACE(bad);
    EXPECT_NE(DesktopHost::ReadOperateEvents(bad, events), "");
    // The list still held the event from the good read above, so a refused read has to empty it
    // and not just leave it alone.
    EXPECT_TRUE(events.empty());
  }
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("hc_desktop_op_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "cfg.json") << R"({"channelName": "oppo", "operateEvents": [{"afterSeconds": 1, "type": "Lucky bag rain"}]})";
  std::ofstream(dir / "bad.json") << R"({"channelName": "oppo", "operateEvents": [{"afterSeconds": 1}]})";
  std::string payload;
  // The samples pointer may be null when only the events are wanted. Like the sample ads,
  // operateEvents is taken out of the payload.
  EXPECT_EQ(DesktopHost::CheckConfigFile((dir / "cfg.json").string(), &payload, nullptr, &events), "");
  EXPECT_EQ(payload, R"({"channelName":"oppo"})");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, "Lucky bag rain");
  EXPECT_NE(DesktopHost::CheckConfigFile((dir / "bad.json").string()).find("operateEvents"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace hc::test
