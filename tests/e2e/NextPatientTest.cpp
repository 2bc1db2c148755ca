// The next-patient button in the play scene, on the shipped data with the
// shell around it: the demo player treats the patients through the real input
// path, and a finger presses next patient during the win's 2 s wait.
#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "shell/GamePanel.h"
#include "shell/ShellDemo.h"
#include "shell/ShellFixture.h"
#include "shell/UIManager.h"
#include "shell/WinPanel.h"
#include "treatment/LevelManager.h"

namespace hc::test {
namespace {

class NextPatientTest : public ShellFixture {
 public:
  void SetUp() override {
    ShellFixture::SetUp();
    eng::Resources::SetDataDir(HC_DEFAULT_DATA_DIR);
    UseGameScenes();
    ResetShellDemo();
    LevelManager::levelManager = nullptr;
    store->SetInt("FirstTestValue", 1);
    store->SetInt("TestBrawns", 5);
    store->SetInt("TestLevels", 1);
    store->SetFloat("GameSoundValue", 0);  // quiet: no sound objects to wade through
  }
  void TearDown() override {
    ResetShellDemo();
    ShellFixture::TearDown();
  }
  LevelManager* Level() { return LevelManager::levelManager.get(); }
  bool WinShown() {
    eng::SceneObject* win = UIManager::instance().Find("WinPanel") ? UIManager::instance().Find("WinPanel")->gameObject() : nullptr;
    return win && win->activeInHierarchy();
  }
};

TEST_F(NextPatientTest, NextPatientDuringTheWinWaitLeavesNoWinForTheNextLevelToShow) {
  BrawnManager::instance().tempLevelId = 1;
  ASSERT_TRUE(engine->LoadSceneNow("GameScene"));
  eng::SceneObject* player = Make("DemoPlayer");
  engine->DontDestroyOnLoad(player);
  player->AddComponent<Autoplay>()->input = input;

  // Level 1 up to its tenth report.
  ASSERT_TRUE(StepUntil([&] { return Level() && Level()->reportedMissions >= 10; }, 240)) << "level 1 was not played through";
  eng::Ref<LevelManager> first = Level();
  EXPECT_EQ(first->levelNumber, 1);
  // One second later a child presses next patient (the camera step shows it).
  Advance(1.0);
  ASSERT_FALSE(WinShown()) << "the win panel waits 2 s";
  eng::SceneObject* next = first->nextPatientButton.get();
  ASSERT_TRUE(next && next->activeInHierarchy()) << "the next-patient button is not up 1 s after the tenth report";
  Tap(Autoplay::ButtonPoint(next), 1);
  EXPECT_TRUE(StepUntil([&] { return SceneName() == "LoadScene"; }, 1.0)) << "next patient goes through the loading scene";
  EXPECT_EQ(store->GetInt("TestBrawns", -1), 4) << "one brawn for the next patient";
  EXPECT_EQ(store->GetInt("TestLevels", -1), 2) << "level 1 was won: its unlock is kept";

  // Level 2: no win panel before its own tenth report.
  ASSERT_TRUE(StepUntil([&] { return Level() && Level()->levelNumber == 2; }, 10)) << SceneName();
  eng::Ref<LevelManager> second = Level();
  auto* game = dynamic_cast<GamePanel*>(UIManager::instance().Find("GamePanel"));
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->completedCount, 0) << "a fresh count";
  bool early = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (!second) return true;
        if (second->reportedMissions < 10 && WinShown()) early = true;
        return early || second->reportedMissions >= 10;
      },
      240));
  EXPECT_FALSE(early) << "a win panel showed in level 2 after " << second->reportedMissions << " reports";
  ASSERT_TRUE(second) << "level 2 went away";
  // Its own win comes 2 s after its own tenth report and unlocks level 3.
  EXPECT_TRUE(StepUntil([&] { return WinShown(); }, 3.0));
  EXPECT_EQ(store->GetInt("TestLevels", -1), 3);
}

}  // namespace
}  // namespace hc::test
