// The scene chain on the game's own scene data: start -> menu, the loading
// scenes, time-scale resets, the background music and the first-run switches.
#include "audio/BKMusic.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "shell/GamePanel.h"
#include "shell/LevelPanel.h"
#include "shell/LoadPanel.h"
#include "shell/LostPanel.h"
#include "shell/MainPanel.h"
#include "shell/MsgPanel.h"
#include "shell/PausePanel.h"
#include "shell/ResultActions.h"
#include "shell/SettingPanel.h"
#include "shell/ShellFixture.h"
#include "shell/StartPanel.h"
#include "shell/UIManager.h"
#include "shell/WinPanel.h"

namespace hc::test {
namespace {

// Follows the game from scene to scene using its real scene data. A case loads a starting scene at
// once with LoadSceneNow, then works the panels and steps frames until the expected scene has
// taken over. What it checks lies outside the scenes: the stored switches and profile, the panels
// registered with UIManager, the time scale, the log and the host's calls. These outlast a scene
// change, so an early step can spoil a later one.
class SceneFlowTest : public ShellFixture {
 public:
  void SetUp() override {
    ShellFixture::SetUp();
    UseGameScenes();
  }
  bool MusicPlaying() {
    BKMusic* m = BKMusic::instance();
    // A missing music object or a missing source counts as silence, so the check can be made at
    // whatever point of the start.
    return m && m->_bgmSource && m->_bgmSource->isPlaying();
  }
  UIManager& ui() { return UIManager::instance(); }
};

TEST_F(SceneFlowTest, FirstLaunchSwitchesMusicAndSoundOnBeforeTheMusicStartsAndLeavesTheFlagToTheMenu) {
  ASSERT_TRUE(engine->LoadSceneNow("StartScene"));
  Step(2);
  EXPECT_EQ(store->GetFloat("GameMusicValue", -1), 1.0f);
  EXPECT_EQ(store->GetFloat("GameSoundValue", -1), 1.0f);
  EXPECT_TRUE(MusicPlaying());
  // Still unset after the start scene: if the flag were raised here, the menu would take the
  // profile as already set up and skip its own defaults.
  EXPECT_EQ(store->GetInt("FirstTestValue", 0), 0);
  EXPECT_NE(ui().Find("StartPanel"), nullptr);
}

TEST_F(SceneFlowTest, TheStartPanelFillsItsBarAndThenTheMenuTakesOverWithTheFirstRunDefaults) {
  eng::LogCapture log;
  ASSERT_TRUE(engine->LoadSceneNow("StartScene"));
  // The steps add up to 0.5 + 1 + 2 = 3.5 seconds, so at 3.3 the bar is in its second step and the
  // scene has not changed. The further half second allowed below covers the rest.
  Advance(3.3);
  EXPECT_EQ(SceneName(), "StartScene") << "0.5 s wait, 1 s fade, two 1 s bar steps";
  auto* start = dynamic_cast<StartPanel*>(ui().Find("StartPanel"));
  ASSERT_NE(start, nullptr);
  EXPECT_GT(start->slider->value(), 0.6f);
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "MenuScene"; }, 0.5));
  Step(2);
  EXPECT_NE(ui().Find("MainPanel"), nullptr);
  EXPECT_EQ(store->GetInt("FirstTestValue", 0), 1);
  EXPECT_EQ(store->GetInt("TestBrawns", -1), 10);
  EXPECT_EQ(store->GetInt("TestLevels", -1), 1);
  Advance(0.6);
  EXPECT_EQ(ui().Find("StartPanel"), nullptr) << "the start panel closed itself";
  EXPECT_LT(log.text().find("scene loaded: StartScene"), log.text().find("scene loaded: MenuScene"));
  // The host heard the loading moments in order: AdHome on show, AdLoad, then AdLoadEnd.
  std::vector<std::string> calls = Calls();
  // Gives the place of the first such call, so a later repeat of the same moment does not disturb
  // the order.
  auto at = [&](const std::string& c) { return std::find(calls.begin(), calls.end(), c) - calls.begin(); };
  EXPECT_LT(at("ADShowNative 106"), at("ADShowNative 102"));
  EXPECT_LT(at("ADShowNative 102"), at("ADShowNative 144"));
}

TEST_F(SceneFlowTest, WithMusicSwitchedOffTheStartIsSilentUntilTheSettingsSwitchItOn) {
  store->SetFloat("GameMusicValue", 0);
  // Marks the first run as done; otherwise the start would switch the music on and overwrite the 0
  // stored above.
  store->SetInt("FirstTestValue", 1);
  ASSERT_TRUE(engine->LoadSceneNow("StartScene"));
  Step(2);
  EXPECT_FALSE(MusicPlaying());
  auto* settings = ui().ShowPanel<SettingPanel>();
  Step(30);
  ASSERT_TRUE(settings->musicCloseBtn->gameObject()->activeSelf()) << "music shows as off";
  // The button that shows music as off is also the one that turns it on. The sound has to start at
  // once, without a new scene, and the stored value has to follow.
  TapButton(settings->musicCloseBtn);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(store->GetFloat("GameMusicValue", -1), 1.0f);
}

TEST_F(SceneFlowTest, EveryShellSceneSetsTheTimeScaleBackToOne) {
  for (const char* scene : {"StartScene", "MenuScene", "LoadScene", "LoadHomeScene"}) {
    // Stopped before each load, so that a scene which left the scale alone would be caught and
    // could not pass on the value set by the one before.
    eng::Time::SetTimeScale(0);
    ASSERT_TRUE(engine->LoadSceneNow(scene));
    Step(1);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f) << scene;
  }
}

TEST_F(SceneFlowTest, TheLoadingScenesCloseTheResultAndMenuPanelsButNotOthers) {
  ASSERT_TRUE(engine->LoadSceneNow("MenuScene"));
  Step(2);
  ui().ShowPanel<WinPanel>();
  ui().ShowPanel<LostPanel>();
  ui().ShowPanel<PausePanel>();
  ui().ShowPanel<LevelPanel>();
  ui().ShowPanel<GamePanel>();
  ui().ShowPanel<MsgPanel>();
  Step(30);
  // LoadScene only asks for the change, which happens in the frames that follow; LoadSceneNow
  // above does it within the call.
  ASSERT_TRUE(engine->LoadScene("LoadHomeScene"));
  Step(2);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "the pause panel's close puts it back too";
  // Time for the closing panels to finish and leave the register. The menu's own MainPanel goes
  // with the five opened here; MsgPanel stays, and LoadPanel comes from the loading scene.
  Advance(0.6);
  std::vector<std::string> names = ui().RegisteredNames();
  EXPECT_EQ(names, (std::vector<std::string>{"LoadPanel", "MsgPanel"}));
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "MenuScene"; }, 4.0));
  Step(2);
  EXPECT_NE(ui().Find("MainPanel"), nullptr) << "a fresh main menu";
}

TEST_F(SceneFlowTest, RestartFromTheWinPanelPlaysTheSameLevelAgainThroughTheLoadingScene) {
  ASSERT_TRUE(engine->LoadSceneNow("MenuScene"));
  Step(2);
  BrawnManager& profile = BrawnManager::instance();
  profile.Brawns(5);
  profile.tempLevelId = 3;
  // A Ref and not a plain pointer: it turns false once the panel is destroyed, which is tested
  // below, while a raw pointer would be left dangling.
  eng::Ref<WinPanel> win = ui().ShowPanel<WinPanel>();
  Step(40);
  eng::LogCapture log;
  TapButton(win->restartBtn);
  Step(2);
  EXPECT_EQ(SceneName(), "LoadScene");
  // A restart costs a brawn like any other start, 5 to 4, while the level id stays at 3 for the
  // play scene to read.
  EXPECT_EQ(profile.Brawns(), 4);
  Advance(0.6);
  EXPECT_FALSE(win) << "closed by the loading scene and destroyed";
  EXPECT_NE(ui().Find("LoadPanel"), nullptr);
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "GameScene"; }, 4.0));
  EXPECT_TRUE(log.Contains("关卡:3"));
  EXPECT_EQ(profile.tempLevelId, 3);
}

TEST_F(SceneFlowTest, HomeFromThePausePanelReachesTheMenuRunningAtNormalSpeed) {
  ASSERT_TRUE(engine->LoadSceneNow("MenuScene"));
  Step(2);
  auto* pause = ui().ShowPanel<PausePanel>();
  Step(30);
  ASSERT_EQ(eng::Time::timeScale(), 0.0f);
  TapButton(pause->homeBtn);
  // Back to 1 in the same call as the tap, before a frame has run, so the loading that follows
  // does not begin in stopped time.
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "MenuScene"; }, 5.0));
  Step(2);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_NE(ui().Find("MainPanel"), nullptr);
  EXPECT_EQ(ui().Find("PausePanel"), nullptr);
}


// A level card is tapped but the play scene cannot be shown: the brawn comes
// back, the child is told, and the menu is where the game goes on.
struct FailedStartCase {
  const char* name;
  int level;                 // the card tapped
  bool playSceneBuilds;      // false: the play scene's data cannot be built
  bool loadingSceneExists;   // false: the loading scene is not in the build
};

class FailedStartTest : public SceneFlowTest, public ::testing::WithParamInterface<FailedStartCase> {};

TEST_P(FailedStartTest, AStartThatCannotShowItsLevelGivesTheBrawnBackAndReturnsToTheMenu) {
  const FailedStartCase& c = GetParam();
  store->SetInt("FirstTestValue", 1);
  store->SetInt("TestBrawns", 5);
  store->SetInt("TestLevels", 7);
  ASSERT_TRUE(engine->LoadSceneNow("MenuScene"));
  // Replaced only after the menu has loaded. For GameScene the builder returns false without
  // touching the roots, and other names go to the normal loader, so the way back to the menu still
  // works.
  if (!c.playSceneBuilds) {
    engine->SetSceneBuilder([](const std::string& name, std::vector<std::unique_ptr<eng::SceneObject>>& roots) {
      return name != "GameScene" && eng::SceneLoader::BuildScene(name, roots);
    });
  }
  // LoadScene is left out, but LoadHomeScene and MenuScene stay, so the return has scenes to go
  // through.
  if (!c.loadingSceneExists) engine->SetBuildList({"StartScene", "MenuScene", "LoadHomeScene", "GameScene"});
  Step(2);
  auto* levels = ui().ShowPanel<LevelPanel>();
  Step(40);
  // Called directly because level 8 has no patient card to tap; the stored count of 7 leaves it
  // outside the list.
  levels->GetClickLevelID(c.level);
  ASSERT_TRUE(StepUntil([&] { return CountCalls("ADShowAlert") > 0; }, 12.0)) << "the child is told";
  // Five is the amount before the start. A brawn taken for the level and not given back would read
  // 4.
  EXPECT_EQ(store->GetInt("TestBrawns", -1), 5) << "nothing paid for a level that never showed";
  // Both conditions are needed, since the scene's name can change before its main panel has been
  // registered.
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "MenuScene" && ui().Find("MainPanel"); }, 12.0)) << SceneName();
  EXPECT_FALSE(PlaySceneOwed());
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

// Three places where a start can fail: in setting up the level, in building the play scene, and
// before either, when the loading scene cannot be entered.
INSTANTIATE_TEST_SUITE_P(Causes, FailedStartTest,
                         ::testing::Values(FailedStartCase{"LevelCannotBeSetUp", 8, true, true},
                                           FailedStartCase{"PlaySceneCannotBeBuilt", 2, false, true},
                                           FailedStartCase{"NoLoadingScene", 2, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hc::test
