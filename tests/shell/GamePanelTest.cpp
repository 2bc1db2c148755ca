// The in-game overlay, the win, lost and pause panels: the win at the tenth
// counted step, level progress, brawn spending, pausing and the ad moments.
#include "engine/routine/Routine.h"
#include "input/TouchButton.h"
#include "shell/BrawnPanel.h"
#include "shell/GamePanel.h"
#include "shell/GameScene.h"
#include "shell/LevelPanel.h"
#include "shell/LostPanel.h"
#include "shell/PausePanel.h"
#include "shell/ShellFixture.h"
#include "shell/UIManager.h"
#include "shell/WinPanel.h"
#include "treatment/LevelManager.h"

namespace hc::test {
namespace {

// Checks how a level ends, pauses and starts again by watching the scene name, the stored values,
// the time scale and the host calls. GamePanel counts mission signals and opens the win panel
// after a delay in game time, so anything that sets the time scale to 0 holds the win back. The
// result, pause and level panels are mostly opened directly, without playing a level. Tests about
// starting a level first load MenuScene, so that a start shows as a change to LoadScene and a
// refusal as no change.
class GamePanelTest : public ShellFixture {
 public:
  void SetUp() override {
    ShellFixture::SetUp();
    UseGameScenes();
  }
  UIManager& ui() { return UIManager::instance(); }
  // Sends all the reports with no frame in between, so the counter has to handle several within
  // one frame.
  static void Report(int n) {
    for (int i = 0; i < n; ++i) MissionCompletedSignal().Emit();
  }
  BrawnManager& profile() { return BrawnManager::instance(); }
};

TEST_F(GamePanelTest, TheTenthReportWinsOnceTwoSecondsLaterAndTheEleventhStartsANewCount) {
  // Created before the panel, so that the win lines logged later are captured.
  eng::LogCapture log;
  auto* game = ui().ShowPanel<GamePanel>();
  Step(2);
  Report(9);
  Advance(3.0);
  EXPECT_EQ(ui().Find("WinPanel"), nullptr) << "nine steps do not win";
  Report(1);
  // The count goes back to 0 with the tenth report itself, not when the win panel appears, so
  // reports during the wait belong to the next count.
  EXPECT_EQ(game->completedCount, 0);
  Advance(1.9);
  EXPECT_EQ(ui().Find("WinPanel"), nullptr) << "the win waits 2 s";
  // Together with the step before, 2.05 s have passed: the two checks enclose the 2 s wait from
  // both sides.
  Advance(0.15);
  EXPECT_NE(ui().Find("WinPanel"), nullptr);
  Report(1);
  EXPECT_EQ(game->completedCount, 1);
  // Brings the new count to 1 + 8 = 9, one short of a second win.
  Report(8);
  Advance(3.0);
  EXPECT_EQ(game->winsStarted(), 1);
  size_t first = log.text().find("游戏胜利");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.text().find("游戏胜利", first + 1), std::string::npos) << "exactly one win";
  EXPECT_TRUE(log.Contains("游戏完成:10"));
}

TEST_F(GamePanelTest, TheWinWaitsOnGameTimeSoAPausedGameDoesNotWin) {
  ui().ShowPanel<GamePanel>();
  Step(2);
  Report(10);
  ui().ShowPanel<PausePanel>();
  // More than twice the wait, but the pause holds the time scale at 0, so none of it counts
  // towards the win.
  Advance(5.0);
  EXPECT_EQ(ui().Find("WinPanel"), nullptr);
  ui().HidePanel<PausePanel>();
  Advance(2.1);
  EXPECT_NE(ui().Find("WinPanel"), nullptr);
}

// The level played, the number of open levels before the win, and the number expected after it.
// {3, 3, 4} wins the highest open level and opens one more, {2, 4, 4} replays a lower one, and {7,
// 7, 7} has nothing left to open.
struct ProgressCase {
  int played, levels, after;
};

class WinProgressTest : public GamePanelTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(WinProgressTest, WinningTheHighestOpenLevelUnlocksTheNextAndALowerOneUnlocksNothing) {
  profile().Levels(GetParam().levels);
  profile().tempLevelId = GetParam().played;
  ui().ShowPanel<WinPanel>();
  // Read without stepping a frame: the progress is stored while the win panel opens, not when one
  // of its buttons is pressed.
  EXPECT_EQ(store->GetInt("TestLevels", -1), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Levels, WinProgressTest,
                         ::testing::Values(ProgressCase{3, 3, 4}, ProgressCase{2, 4, 4}, ProgressCase{7, 7, 7},
                                           ProgressCase{1, 1, 2}, ProgressCase{6, 6, 7}));

TEST_F(GamePanelTest, NextAfterTheLastLevelPlaysTheFirstForOneBrawn) {
  ASSERT_TRUE(engine->LoadSceneNow("MenuScene"));
  Step(2);  // the main menu is up (and has written the first-run defaults)
  // Has to come after the menu is up, or the first-run defaults would overwrite these values.
  profile().Brawns(3);
  profile().Levels(7);
  profile().tempLevelId = 7;
  auto* win = ui().ShowPanel<WinPanel>();
  Step(40);
  TapButton(win->nextBtn);
  // There is no level 8, so the choice goes from 7 round to 1. The start still costs its one
  // brawn, 3 - 1 = 2.
  EXPECT_EQ(profile().tempLevelId, 1);
  EXPECT_EQ(store->GetInt("TestBrawns", -1), 2);
  EXPECT_EQ(SceneName(), "LoadScene");
  EXPECT_EQ(CountCalls("ADShowNative", "108"), 2) << "AdInGame for the choice, and for the closing win panel";
}

// Every way of starting a level with no brawns left opens the stamina offer and stays put.
struct SpendCase {
  const char* name;
  std::function<void()> press;
  bool fromLevel = false;  // the level list was opened at normal speed and leaves the time scale alone
  float scaleAfter = 1.0f;  // the pause panel keeps the game paused under the offer
};

class NoBrawnsTest : public GamePanelTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(NoBrawnsTest, SpendingWithZeroBrawnsOpensTheStaminaOfferInstead) {
  ASSERT_TRUE(engine->LoadSceneNow("MenuScene"));
  Step(2);
  profile().Brawns(0);
  profile().tempLevelId = 2;
  // Starts from a stopped game, so a scale of 1 at the end proves that the win or lost panel
  // released it on the way to the offer.
  if (!GetParam().fromLevel) eng::Time::SetTimeScale(0.0f);
  GetParam().press();
  Step(3);
  EXPECT_NE(ui().Find("BrawnPanel"), nullptr);
  EXPECT_EQ(SceneName(), "MenuScene");
  EXPECT_EQ(store->GetInt("TestBrawns", -1), 0);
  // Next must not move on to another level before it is known that the start can be paid for.
  EXPECT_EQ(profile().tempLevelId, 2);
  EXPECT_EQ(eng::Time::timeScale(), GetParam().scaleAfter);
}

// The rows call the panel methods directly, since the rule belongs to the methods and not to the
// buttons. Only PauseRestart expects a scale of 0 afterwards, because its panel stays open under
// the offer.
INSTANTIATE_TEST_SUITE_P(
    Everywhere, NoBrawnsTest,
    ::testing::Values(SpendCase{"WinNext", [] { UIManager::instance().ShowPanel<WinPanel>()->Next(); }},
                      SpendCase{"WinRestart", [] { UIManager::instance().ShowPanel<WinPanel>()->Restart(); }},
                      SpendCase{"LostRestart", [] { UIManager::instance().ShowPanel<LostPanel>()->Restart(); }},
                      SpendCase{"PauseRestart", [] { UIManager::instance().ShowPanel<PausePanel>()->Restart(); }, false, 0.0f},
                      SpendCase{"LevelCard", [] { UIManager::instance().ShowPanel<LevelPanel>()->GetClickLevelID(2); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamePanelTest, RestartFromPauseWithoutBrawnsKeepsTheGamePausedUnderTheOfferAndAfterIt) {
  ASSERT_TRUE(engine->LoadSceneNow("MenuScene"));
  Step(2);
  profile().Brawns(0);
  auto* pause = ui().ShowPanel<PausePanel>();
  // The panel can finish opening although the game is paused, since its animation runs on unscaled
  // time.
  Step(40);
  TapButton(pause->restartBtn);
  Step(30);
  auto* offer = dynamic_cast<BrawnPanel*>(ui().Find("BrawnPanel"));
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "still paused under the offer";
  TapButton(offer->noBtn);
  Step(40);
  EXPECT_EQ(ui().Find("BrawnPanel"), nullptr);
  ASSERT_NE(ui().Find("PausePanel"), nullptr) << "back on the pause panel";
  EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "and the game is still paused while it is up";
  // The pointer from the start is still good, because the pause panel was never closed while the
  // offer lay on top.
  TapButton(pause->resumeBtn);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_EQ(store->GetInt("TestBrawns", -1), 0);
  EXPECT_EQ(SceneName(), "MenuScene");
}

/// Counts game time through a routine, as the treatment's waits do.
class GameClock : public eng::Component {
 public:
  int ticks = 0;
  void Start() override { StartRoutine(Tick()); }
  eng::Routine Tick() {
    while (true) {
      // Waits in game time, so at time scale 0 the loop stays here and the tick count stands
      // still.
      co_await eng::WaitSeconds(0.1f);
      ++ticks;
    }
  }
};

TEST_F(GamePanelTest, PauseFreezesGameTimeWhileItsOwnAnimationsPlayAndResumeLetsTimeRunAsItCloses) {
  auto* clock = Make("Clock")->AddComponent<GameClock>();
  Step(30);
  ASSERT_GT(clock->ticks, 0);
  auto* pause = ui().ShowPanel<PausePanel>();
  // Taken right after the panel opens with no frame in between, so the pause must take effect at
  // once and not when the animation ends.
  int frozen = clock->ticks;
  Advance(1.0);
  EXPECT_EQ(clock->ticks, frozen);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(pause->panelCanvasGroup->alpha, 1.0f) << "opened on unscaled time";
  TapButton(pause->resumeBtn);
  // Read straight after the tap, before another frame runs. Waiting for the panel to disappear
  // would keep the game frozen through the closing animation.
  EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "as soon as the panel starts closing";
  EXPECT_TRUE(pause->closing());
  Advance(1.0);
  // One second at 0.1 s a tick gives about ten ticks; asking for more than five leaves room for
  // frame rounding.
  EXPECT_GT(clock->ticks, frozen + 5);
  EXPECT_EQ(ui().Find("PausePanel"), nullptr);
}

TEST_F(GamePanelTest, ThePauseButtonIsATouchButtonThatOpensThePauseOnRelease) {
  eng::SceneObject* events = engine->FindObjectOfType<eng::EventSystem>()->gameObject();
  eng::SceneObject* holder = Make("GameScene");
  auto* scene = holder->AddComponent<GameScene>();  // opens the overlay at creation
  scene->gameEventSystem = events->GetComponent<eng::EventSystem>();
  auto* game = dynamic_cast<GamePanel*>(ui().Find("GamePanel"));
  ASSERT_NE(game, nullptr);
  // Lets the overlay settle before the button's position is read.
  Step(2);
  ASSERT_TRUE(game->pauseBtn);
  eng::Vec2 at = Centre(game->pauseBtn->gameObject());
  // Both halves of the touch must use the same finger number and position, or the release would
  // not belong to this press.
  input->BeginTouch(3, at);
  Step(3);
  EXPECT_EQ(ui().Find("PausePanel"), nullptr) << "pressing alone does not pause";
  input->EndTouch(3, at);
  Step(2);
  EXPECT_NE(ui().Find("PausePanel"), nullptr);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
}

// No frame is stepped between showing and hiding, so the moments must be reported by those calls
// themselves and not by the animations.
TEST_F(GamePanelTest, TheResultAndPausePanelsReportTheirAdMomentsInOrder) {
  bridge->ClearCalls();
  ui().ShowPanel<WinPanel>();
  ui().HidePanel<WinPanel>();
  ui().ShowPanel<LostPanel>();
  ui().HidePanel<LostPanel>();
  ui().ShowPanel<PausePanel>();
  ui().HidePanel<PausePanel>();
  std::vector<std::string> ads;
  for (auto& c : Calls())
    if (c.find("Native") != std::string::npos || c.find("Interstitial") != std::string::npos) ads.push_back(c);
  // The win and lost panels each give their own number and then 108 on closing. The pause panel
  // gives 101 and an interstitial before its 108.
  EXPECT_EQ(ads, (std::vector<std::string>{"TestADShowNative 103", "ADShowNative 108", "TestADShowNative 104",
                                           "ADShowNative 108", "ADShowNative 101", "TestADInterstitial",
                                           "ADShowNative 108"}));
}

struct VideoCase {
  bool ok;
  Language lang;
  std::string alert;  // "" when none
};

class LostNextTest : public GamePanelTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(LostNextTest, NextFromTheLostPanelIsPaidByAVideoNotABrawn) {
  ASSERT_TRUE(engine->LoadSceneNow("MenuScene"));
  Step(2);
  VideosAnswer(GetParam().ok);
  LanguageManager::mLanguage = GetParam().lang;
  profile().Brawns(4);
  // Starting from the last level, a successful Next must arrive at 1, so this also covers the
  // wrap-around on the lost panel.
  profile().tempLevelId = 7;
  auto* lost = ui().ShowPanel<LostPanel>();
  Step(40);
  TapButton(lost->nextBtn);
  Step(3);
  EXPECT_EQ(CountCalls("TestADShowVideo", "Next"), 1);
  // Checked for both answers: neither a watched nor a failed video may touch the 4 brawns.
  EXPECT_EQ(store->GetInt("TestBrawns", -1), 4);
  if (GetParam().ok) {
    EXPECT_EQ(profile().tempLevelId, 1);
    EXPECT_EQ(SceneName(), "LoadScene");
    EXPECT_EQ(CountCalls("ADShowAlert"), 0);
  } else {
    // After a failure the player stays where they were, with the same level chosen and the same
    // scene loaded.
    EXPECT_EQ(profile().tempLevelId, 7);
    EXPECT_EQ(SceneName(), "MenuScene");
    EXPECT_EQ(CountCalls("ADShowAlert", GetParam().alert), 1);
  }
}

// The empty text in the first row is never looked up, because the success branch expects no alert
// of any kind.
INSTANTIATE_TEST_SUITE_P(Answers, LostNextTest,
                         ::testing::Values(VideoCase{true, Language::English, ""},
                                           VideoCase{false, Language::English, "Failed to next level!"},
                                           VideoCase{false, Language::Chinese, "进入下一关失败!"}));

}  // namespace
}  // namespace hc::test
