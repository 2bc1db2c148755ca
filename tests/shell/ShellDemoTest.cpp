// The demo player's walk through the shell screens, tapped through the real
// input path: menu -> free-coins video -> the reward panels (sign in, a wheel
// series by video, one nine-grid box) -> level list -> level card -> loading,
// and from the win panel (its picture shared the first time) on to the next level.
#include <regex>

#include "engine/core/Log.h"
#include "shell/ShellDemo.h"
#include "shell/ShellFixture.h"
#include "shell/UIManager.h"
#include "shell/WinPanel.h"

namespace hc::test {
namespace {

class ShellDemoTest : public ShellFixture {
 public:
  void SetUp() override {
    ShellFixture::SetUp();
    UseGameScenes();
    ResetShellDemo();
  }
  /// Taps whatever the walk asks for until `scene` is active; returns the taps made.
  std::vector<std::string> WalkTo(const std::string& scene, double seconds) {
    std::vector<std::string> taps;
    for (int frame = 0; frame < seconds * 60 && SceneName() != scene; ++frame) {
      if (auto t = NextShellDemoTap()) {
        taps.push_back(t->what);
        Tap(t->screen, 5);
        Advance(0.3);
      } else {
        Step(1);
      }
    }
    return taps;
  }
};

class ShellDemoVideoTest : public ShellDemoTest, public ::testing::WithParamInterface<bool> {};

/// Coins and brawns the log says the reward panels paid ("奖励100金币", "奖励2体力").
std::pair<int, int> PrizesLogged(const std::string& log) {
  std::pair<int, int> sum{0, 0};
  std::regex re("奖励(\\d+)(金币|体力)");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), re); it != std::sregex_iterator(); ++it)
    ((*it)[2] == "金币" ? sum.first : sum.second) += std::stoi((*it)[1]);
  return sum;
}

TEST_P(ShellDemoVideoTest, TheWalkAsksForTheCoinVideoVisitsTheRewardsThenStartsTheFirstLevel) {
  bool videosOk = GetParam();
  VideosAnswer(videosOk);
  eng::LogCapture log;
  ASSERT_TRUE(engine->LoadSceneNow("MenuScene"));
  std::vector<std::string> taps = WalkTo("LoadScene", 90);
  std::vector<std::string> expected = {"MainPanel/coinsBtn", "GetCoinsPanel/freeBtn"};
  if (!videosOk) expected.push_back("GetCoinsPanel/noBtn");
  expected.insert(expected.end(), {"MainPanel/signBtn", "SignPanel/day1", "TipsPanel/getBtn", "SignPanel/closeBtn",
                                   "MainPanel/turnBtn", "TurnPanel/adDrawBtn"});
  if (videosOk) expected.insert(expected.end(), 5, "TipsPanel/getBtn");
  expected.insert(expected.end(), {"TurnPanel/closeBtn", "MainPanel/girdBtn", "GirdPanel/freeBtn", "TipsPanel/getBtn",
                                   "GirdPanel/closeBtn"});
  ASSERT_GE(taps.size(), expected.size() + 2);
  EXPECT_EQ(std::vector<std::string>(taps.begin(), taps.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(std::vector<std::string>(taps.end() - 2, taps.end()),
            (std::vector<std::string>{"MainPanel/playBtn", "LevelPanel/level1"}));
  // Then the lucky draw and the toy shop (what is bought depends on the prizes' coins), each closed again.
  std::vector<std::string> shops;
  for (const std::string& t : std::vector<std::string>(taps.begin() + static_cast<long>(expected.size()), taps.end() - 2))
    if (t.starts_with("MainPanel/") || t.ends_with("closeBtn") || t == "DrawPanel/getCountBtn") shops.push_back(t);
  EXPECT_EQ(shops, (std::vector<std::string>{"MainPanel/drawBtn", "DrawPanel/getCountBtn", "DrawPanel/closeBtn",
                                             "MainPanel/shopBtn", "GunShopPanel/closeBtn"}));
  EXPECT_EQ(CountCalls("ADShowAlert", videosOk ? "Congratulations on successfully get 2000 coins!" : "Failed to collect coins!"), 1);
  EXPECT_EQ(CountCalls("TestADShowVideo", "Draws"), 1);
  EXPECT_EQ(store->GetInt("checkDayCount", 0), 1);
  int boxes = 0;
  for (int id = 0; id < 9; ++id) boxes += store->GetInt("GirdBox" + std::to_string(id), 0);
  EXPECT_EQ(boxes, 1);
  auto [coins, brawns] = PrizesLogged(log.text());
  int spent = 0;
  const std::string text = log.text();
  std::regex bought(R"re(购买: [^(\n]*\((\d+) coins\))re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), bought); it != std::sregex_iterator(); ++it)
    spent += std::stoi((*it)[1]);
  EXPECT_EQ(store->GetInt("TestCoins", 0), (videosOk ? 2000 : 0) + 200 + coins - spent)
      << "the sign-in's 200 and the prizes, less what the toy shop took";
  EXPECT_EQ(store->GetInt("TestBrawns", -1), 9 + brawns) << "one brawn spent on the level";
  EXPECT_EQ(BrawnManager::instance().tempLevelId, 1);
}

TEST_F(ShellDemoTest, FromTheWinPanelTheWalkGoesOnToTheNextLevel) {
  ASSERT_TRUE(engine->LoadSceneNow("MenuScene"));
  Step(2);
  BrawnManager::instance().tempLevelId = 1;
  UIManager::instance().ShowPanel<WinPanel>();
  std::vector<std::string> taps = WalkTo("LoadScene", 5);
  EXPECT_EQ(taps, (std::vector<std::string>{"WinPanel/shareBtn", "WinPanel/nextBtn"}));
  EXPECT_EQ(BrawnManager::instance().tempLevelId, 2);
  EXPECT_EQ(store->GetInt("TestLevels", -1), 2);
}

TEST_F(ShellDemoTest, AtItsLevelLimitTheWalkGoesHomeFromTheWinPanelAndEnds) {
  ResetShellDemo(ShellDemoSettings{2});
  ASSERT_TRUE(engine->LoadSceneNow("MenuScene"));
  Step(2);
  BrawnManager::instance().tempLevelId = 1;
  UIManager::instance().ShowPanel<WinPanel>();
  EXPECT_EQ(WalkTo("LoadScene", 5), (std::vector<std::string>{"WinPanel/shareBtn", "WinPanel/nextBtn"}));
  ASSERT_TRUE(engine->LoadSceneNow("MenuScene"));
  Step(2);
  UIManager::instance().ShowPanel<WinPanel>();
  EXPECT_EQ(WalkTo("LoadHomeScene", 5), (std::vector<std::string>{"WinPanel/homeBtn"}));
  EXPECT_EQ(WalkTo("GameScene", 10), std::vector<std::string>{});  // the walk has ended: no more taps
}

TEST_F(ShellDemoTest, LookingForTheNextTapBuildsNothing) {
  // A recording made with the demo player replays without it: what the demo only
  // looks at must be the same scene it would be without it (no panel canvas built early).
  ASSERT_TRUE(engine->LoadSceneNow("PrivacyGate"));
  Step(2);
  ASSERT_EQ(UIManager::builtCanvas(), nullptr) << "the consent screen has no panel canvas of its own";
  for (int frame = 0; frame < 30; ++frame) {
    NextShellDemoInterruptTap();
    NextShellDemoTap();
    Step(1);
  }
  EXPECT_EQ(UIManager::builtCanvas(), nullptr);
  EXPECT_EQ(engine->Find("UICanvas"), nullptr);
  EXPECT_EQ(UIManager::FindBuilt("MainPanel"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Videos, ShellDemoVideoTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Watched" : "Refused"); });

}  // namespace
}  // namespace hc::test
