// Settings, exit, logout, message, reward notice and the loading bar, on the
// game's own panel resources, pressed through the real input path.
#include <cmath>
#include <functional>

#include "audio/BKMusic.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/ui/Slider.h"
#include "lang/LanguageTextComponent.h"
#include "shell/ExitPanel.h"
#include "shell/LoadPanel.h"
#include "shell/LogoutPanel.h"
#include "shell/MsgPanel.h"
#include "shell/SettingPanel.h"
#include "shell/ShellFixture.h"
#include "shell/TipsPanel.h"
#include "shell/UIManager.h"

namespace hc::test {
namespace {

// Opens shell panels through the shared UIManager, steps the engine at 60 frames a second while
// they animate, then taps their buttons and checks what came out: the settings store, the music
// source, the panel tree or the host calls the bridge recorded. UIManager and BrawnManager are
// process-wide, while the store and engine are rebuilt by the fixture's SetUp. Stored values,
// language and channel configuration have to be in place before a panel is shown. Pointers to a
// hidden panel are not reused, since it can no longer be found some 40 frames later.
class ShellPanelsTest : public ShellFixture {
 public:
  UIManager& ui() { return UIManager::instance(); }
  // An unset reference counts as not shown, and so does an active button under an inactive parent.
  static bool Shown(const eng::Ref<eng::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
  // Builds a fresh script, so answers set earlier, such as those from VideosAnswer, are dropped.
  // The host is replaced as well, so call this before the panel that reads the configuration
  // opens.
  void Channel(const std::string& json) {
    ScriptedHost::Script s;
    s.channel = json;
    SetScript(s);
  }
};

TEST_F(ShellPanelsTest, MusicOffStopsTheMusicIsStoredAndShowsAsOffWhenTheSettingsOpenAgain) {
  eng::SceneObject* audio = Make("BKMusic");
  BKMusic* music = audio->AddComponent<BKMusic>();
  // The store starts empty, and an absent value counts as off (see the Absent case below), so
  // music must be switched on before PlayMusic.
  BrawnManager::instance().MusicValue(1);
  music->PlayMusic("Sounds/BGM");
  // The first load of the music decodes on a worker.
  for (int i = 0; i < 120 && !music->_bgmSource->isPlaying(); ++i) Step();
  ASSERT_TRUE(music->_bgmSource->isPlaying());

  auto* settings = ui().ShowPanel<SettingPanel>();
  Step(30);
  ASSERT_TRUE(Shown(settings->musicOpenBtn));
  TapButton(settings->musicOpenBtn);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store->GetFloat("GameMusicValue", -1), 0.0f);
  EXPECT_FALSE(music->_bgmSource->isPlaying());
  EXPECT_TRUE(Shown(settings->musicCloseBtn));

  ui().HidePanel<SettingPanel>();
  Step(40);
  // The hidden panel may be gone by now, so the pointer is fetched anew; the reopened panel has to
  // take its state from the profile.
  settings = ui().ShowPanel<SettingPanel>();
  Step(30);
  EXPECT_FALSE(Shown(settings->musicOpenBtn));
  EXPECT_TRUE(Shown(settings->musicCloseBtn));

  TapButton(settings->musicCloseBtn);
  EXPECT_TRUE(music->_bgmSource->isPlaying());
  // TapButton steps 4 frames, about 0.07 s, which keeps a restarted track under 0.1 s. A resumed
  // one would already be past the half second it played while the panel opened.
  EXPECT_LT(music->_bgmSource->time(), 0.1f) << "the music restarts from its beginning";
}

// How a stored switch is written: a float, or text that cannot be read as one.
struct SwitchCase {
  const char* name;
  std::function<void(eng::SettingsStore&, const std::string&)> store;
  bool on;
};

class SettingsSwitchTest : public ShellPanelsTest, public ::testing::WithParamInterface<SwitchCase> {};

// One rule for the panel and the audio manager: what the panel shows is what plays.
TEST_P(SettingsSwitchTest, ThePanelShowsASwitchTheWayTheAudioManagerObeysIt) {
  // Both keys are written before the audio manager and the panel exist, so neither can have read
  // an older value.
  GetParam().store(*store, "GameMusicValue");
  GetParam().store(*store, "GameSoundValue");
  BKMusic* music = Make("BKMusic")->AddComponent<BKMusic>();
  auto* s = ui().ShowPanel<SettingPanel>();
  Step(2);
  EXPECT_EQ(Shown(s->musicOpenBtn), GetParam().on);
  EXPECT_EQ(Shown(s->musicCloseBtn), !GetParam().on);
  EXPECT_EQ(Shown(s->soundOpenBtn), GetParam().on);
  EXPECT_EQ(Shown(s->soundCloseBtn), !GetParam().on);

  music->PlayMusic("Sounds/BGM");
  // When the switch is off, this loop runs its full 120 frames, giving the music two seconds in
  // which it must not start.
  for (int i = 0; i < 120 && !music->_bgmSource->isPlaying(); ++i) Step();
  EXPECT_EQ(music->_bgmSource->isPlaying(), GetParam().on);
  EXPECT_EQ(music->PlayOneShot("Sounds/Button") != nullptr, GetParam().on);
}

// The value is captured by copy because the returned function runs later, inside the test body.
auto Float(float v) {
  return [v](eng::SettingsStore& st, const std::string& key) { st.SetFloat(key, v); };
}

// Half and NearlyOne rule out comparing with exactly 1 or truncating to an integer: 0.99 is still
// on. NaN, unreadable text and a missing key all count as off.
INSTANTIATE_TEST_SUITE_P(
    StoredValues, SettingsSwitchTest,
    ::testing::Values(SwitchCase{"One", Float(1), true}, SwitchCase{"Zero", Float(0), false},
                      SwitchCase{"Half", Float(0.5f), true}, SwitchCase{"NearlyOne", Float(0.99f), true},
                      SwitchCase{"NotANumber", Float(std::nanf("")), false},
                      SwitchCase{"Text", [](eng::SettingsStore& st, const std::string& key) { st.SetString(key, "on"); }, false},
                      SwitchCase{"Absent", [](eng::SettingsStore&, const std::string&) {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellPanelsTest, SoundSwitchesStoreTheProfileValue) {
  BrawnManager::instance().SoundValue(1);
  auto* s = ui().ShowPanel<SettingPanel>();
  Step(30);
  TapButton(s->soundOpenBtn);
  EXPECT_EQ(store->GetFloat("GameSoundValue", -1), 0.0f);
  EXPECT_TRUE(Shown(s->soundCloseBtn));
  TapButton(s->soundCloseBtn);
  EXPECT_EQ(store->GetFloat("GameSoundValue", -1), 1.0f);
}

struct ChannelCase {
  std::string json;
  bool switches, logout, mail;
  std::string mailText;
};

class SettingsChannelTest : public ShellPanelsTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(SettingsChannelTest, TheChannelConfigurationShapesThePanel) {
  Channel(GetParam().json);
  // SetUp selects English; Chinese must be set before the panel opens because the expected mail
  // line carries a Chinese prefix.
  LanguageManager::mLanguage = Language::Chinese;
  auto* s = ui().ShowPanel<SettingPanel>();
  Step(5);
  EXPECT_EQ(Shown(s->musicOpenBtn) || Shown(s->musicCloseBtn), GetParam().switches);
  EXPECT_EQ(Shown(s->soundOpenBtn) || Shown(s->soundCloseBtn), GetParam().switches);
  // The switches' labels go with them: no "Music" or "Sound" with nothing beside it.
  int labels = 0;
  // Passing true includes inactive objects; without it the hidden labels would be missed and the
  // count of 2 below would fail. Labels are matched by EnglishText because the displayed text is
  // Chinese here.
  for (auto* t : s->gameObject()->GetComponentsInChildren<LanguageTextComponent>(true)) {
    if (t->EnglishText != "Music" && t->EnglishText != "Sound") continue;
    ++labels;
    EXPECT_EQ(t->gameObject()->activeInHierarchy(), GetParam().switches) << t->EnglishText;
  }
  // Keeps the loop from passing without having checked a label.
  EXPECT_EQ(labels, 2);
  EXPECT_EQ(Shown(s->logoutBtn), GetParam().logout);
  EXPECT_EQ(s->email->gameObject()->activeSelf(), GetParam().mail);
  if (GetParam().mail) {
    EXPECT_EQ(s->email->text, GetParam().mailText);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Channels, SettingsChannelTest,
    ::testing::Values(ChannelCase{R"({"channelName": "oppo"})", false, false, false, ""},
                      ChannelCase{R"({"channelName": "oppo_o_rpk", "showLogout": true})", false, true, false, ""},
                      ChannelCase{R"({"channelName": "vivo", "showMail": true, "mail": "help@clinic.test"})", true, false,
                                  true, "客服邮箱:help@clinic.test"}));

TEST_F(ShellPanelsTest, ExitConfirmedClosesThePanelAndAsksTheHostToQuitWhileCancelOnlyCloses) {
  Channel(R"({"showExit": true})");
  auto* settings = ui().ShowPanel<SettingPanel>();
  Step(30);
  TapButton(settings->exitBtn);
  Step(30);
  auto* exit = dynamic_cast<ExitPanel*>(ui().Find("ExitPanel"));
  ASSERT_NE(exit, nullptr);
  ASSERT_TRUE(exit->gameObject()->activeSelf()) << "the host allows its dialog: the panel opens";
  TapButton(exit->noBtn);
  Step(40);
  EXPECT_EQ(ui().Find("ExitPanel"), nullptr);
  EXPECT_EQ(CountCalls("ADShowQuit"), 0);

  TapButton(settings->exitBtn);
  Step(30);
  // The first panel is gone after No, so the second opening needs its own lookup.
  exit = dynamic_cast<ExitPanel*>(ui().Find("ExitPanel"));
  ASSERT_NE(exit, nullptr);
  TapButton(exit->yesBtn);
  EXPECT_EQ(CountCalls("ADShowQuit"), 1);
  Step(40);
  EXPECT_EQ(ui().Find("ExitPanel"), nullptr);
}

TEST_F(ShellPanelsTest, WithoutTheHostsExitDialogTheGameQuitsASecondLaterWithoutShowingIt) {
  Channel(R"({"showExit": false})");
  ExitPanel* exit = ui().GetPanel<ExitPanel>();
  exit->ShowPanel();
  Advance(0.5);
  EXPECT_FALSE(exit->gameObject()->activeSelf());
  EXPECT_EQ(CountCalls("ADShowQuit"), 0);
  // 0.5 s and 0.7 s make about 1.2 s, just past the one-second delay.
  Advance(0.7);
  EXPECT_EQ(CountCalls("ADShowQuit"), 1);
}

TEST_F(ShellPanelsTest, LogoutYesAsksTheHostToLogOut) {
  auto* logout = ui().ShowPanel<LogoutPanel>();
  Step(30);
  TapButton(logout->yesBtn);
  EXPECT_EQ(CountCalls("onLogout"), 1);
  TapButton(logout->noBtn);
  Step(40);
  EXPECT_EQ(ui().Find("LogoutPanel"), nullptr);
}

TEST_F(ShellPanelsTest, TheMessageBoxRunsItsConfirmActionOnOkOnlyAndForgetsItWhenClosed) {
  int ran = 0;
  ui().ShowPanel<MsgPanel>();
  auto* msg = ui().GetPanel<MsgPanel>();
  msg->SetMessage("hello");
  msg->OnOkClick([&] { ++ran; });
  Step(30);
  TapButton(msg->noBtn);
  Step(40);
  EXPECT_EQ(ran, 0);
  msg = ui().ShowPanel<MsgPanel>();
  EXPECT_FALSE(msg->okAction) << "a reopened box starts without the old action";
  // Set after ShowPanel, because a newly shown box has no action.
  msg->OnOkClick([&] { ++ran; });
  Step(30);
  TapButton(msg->okBtm);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(CountCalls("ADShowNative", "108"), 2) << "AdInGame on every show";
}

TEST_F(ShellPanelsTest, TheRewardNoticeRunsItsActionOnceEvenWhenCollectedTwiceQuickly) {
  ui().ShowPanel<TipsPanel>();
  auto* tips = ui().GetPanel<TipsPanel>();
  int ran = 0;
  tips->UpdateContext(2, 500, [&] { ++ran; });
  Step(30);
  EXPECT_EQ(tips->countText->text, "500");
  // Kinds count from 1 and sprites from 0, so kind 2 uses index 1.
  EXPECT_EQ(tips->image->GetSprite(), tips->sprites[1].get()) << "kind 2 shows the second picture";
  // The point is taken once, so the second tap lands on the same spot 4 frames later, whatever the
  // panel has done since.
  eng::Vec2 at = Centre(tips->getBtn->gameObject());
  Tap(at);
  Tap(at);
  EXPECT_EQ(ran, 1);
}

TEST_F(ShellPanelsTest, ALoadingRunTakesTwiceTheLoadSpeedAfterTheFadeAndThenRunsItsAction) {
  LoadPanel* load = ui().ShowPanel<LoadPanel>();
  // Set before GoMain; at 2.0 the fill takes 2 × 2 = 4 seconds.
  load->loadSpeed = 2.0f;
  bool done = false;
  load->GoMain([&] { done = true; });
  EXPECT_FALSE(load->slider->gameObject()->activeSelf()) << "hidden until the real-time wait ends";
  Advance(0.5 + 1.0);  // wait, then the fill fades in
  EXPECT_TRUE(load->slider->gameObject()->activeSelf());
  EXPECT_NEAR(load->slider->value(), 0.0f, 0.02f);
  Advance(2.0);
  // The fill is uneven: the first 2 seconds reach 0.6 and the next 2 cover the remaining 0.4.
  EXPECT_NEAR(load->slider->value(), 0.6f, 0.02f);
  EXPECT_FALSE(done);
  Advance(2.0);
  // Two spare frames absorb rounding at the end of the fill before the action is checked.
  Step(2);
  EXPECT_TRUE(done);
  EXPECT_NEAR(load->slider->value(), 1.0f, 1e-4f);
  Advance(0.6);
  EXPECT_EQ(ui().Find("LoadPanel"), nullptr) << "closes itself after its action";
  EXPECT_EQ(CountCalls("ADShowNative", "144"), 1);
}

}  // namespace
}  // namespace hc::test
