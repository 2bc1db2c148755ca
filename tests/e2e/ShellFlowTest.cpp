// Whole-process runs of the game: the scene chain from a cold start, and the
// demo player walking the shell (the free-coins video, the daily sign-in, a
// wheel series by video, a nine-grid box) and playing two levels with scripted
// videos that succeed or fail; the saved profile is read back afterwards, and a
// second run on it finds the sign-in done and the opened box still open; the
// first win's picture is written and handed to the host's share operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <ctime>
#include <unistd.h>

#include "engine/storage/Settings.h"
#include "support/Process.h"

namespace hc::test {
namespace {

namespace fs = std::filesystem;

struct GameRun {
  ProcessResult result;
  std::string log;
  fs::path dir;
};

/// `fresh` false: a later start on the profile the last run of `name` left.
GameRun Game(const std::string& name, const std::string& args, const std::string& script = "", bool fresh = true) {
  GameRun r;
  r.dir = fs::temp_directory_path() / ("hc-shellflow-" + name + "-" + std::to_string(getpid()));
  if (fresh) fs::remove_all(r.dir);
  fs::remove(r.dir / "run.log");
  fs::create_directories(r.dir);
  std::string extra;
  if (!script.empty()) {
    std::ofstream(r.dir / "host.json") << script;
    extra = " --host-script " + (r.dir / "host.json").string();
  }
  r.result = RunGame("--headless --prefs " + (r.dir / "prefs.db").string() + " --log " + (r.dir / "run.log").string() +
                     extra + " " + args);
  std::ifstream in(r.dir / "run.log");
  std::stringstream ss;
  ss << in.rdbuf();
  r.log = ss.str();
  return r;
}

std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> out;
  std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1].str());
  return out;
}

/// Coins and brawns the log says the reward panels paid ("奖励100金币", "奖励2体力").
std::pair<int, int> PrizesLogged(const std::string& log) {
  std::pair<int, int> sum{0, 0};
  for (auto& m : Matches(log, "奖励(\\d+金币)")) sum.first += std::stoi(m);
  for (auto& m : Matches(log, "奖励(\\d+体力)")) sum.second += std::stoi(m);
  return sum;
}

// Coins the shops took ("购买: Frog squirter (300 coins)").
int SpentInShops(const std::string& log) {
  int sum = 0;
  for (auto& m : Matches(log, R"re(购买: [^(\n]*\((\d+) coins\))re")) sum += std::stoi(m);
  return sum;
}

std::vector<int> OpenedBoxes(eng::SettingsStore& profile) {
  std::vector<int> ids;
  for (int id = 0; id < 9; ++id)
    if (profile.GetInt("GirdBox" + std::to_string(id), 0) == 1) ids.push_back(id);
  return ids;
}

std::string LocalDate() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
  return buf;
}

int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

TEST(ShellFlow, AFirstStartWaitsForConsentAndEveryLaterStartGoesOnToTheMenuByItself) {
  // Nobody taps: the consent screen stays, nothing is stored and the game is not entered.
  GameRun first = Game("consent", "--seconds 8");
  ASSERT_EQ(first.result.status, 0) << first.result.output;
  EXPECT_EQ(Matches(first.log, "scene loaded: (\\w+)"), std::vector<std::string>{"PrivacyGate"});
  EXPECT_EQ(Count(first.log, "Cell: onEnterGame"), 0);
  EXPECT_FALSE(eng::SettingsStore((first.dir / "prefs.db").string()).HasKey("Agree to the privacy policy"));

  // The demo player accepts through the button; the start screen and the menu follow.
  const std::string prefs = (first.dir / "prefs.db").string();
  ProcessResult accept = RunGame("--headless --autoplay --frames 400 --prefs " + prefs + " --log " +
                                 (first.dir / "accept.log").string());
  ASSERT_EQ(accept.status, 0) << accept.output;
  EXPECT_NE(accept.output.find("demo player: taps JPP/enterBtn"), std::string::npos);
  EXPECT_EQ(eng::SettingsStore(prefs).GetString("Agree to the privacy policy"), "Agreed");

  // The next start: no consent screen, the health advice, then the start scene 1.5 s later.
  ProcessResult again = RunGame("--headless --seconds 10 --prefs " + prefs);
  ASSERT_EQ(again.status, 0) << again.output;
  std::vector<std::string> scenes = Matches(again.output, "scene loaded: (\\w+)");
  EXPECT_EQ(scenes, (std::vector<std::string>{"PrivacyGate", "StartScene", "MenuScene"}));
  EXPECT_EQ(Count(again.output, "Cell: onEnterGame"), 1);
  EXPECT_NE(again.output.find("删除面板 StartPanel"), std::string::npos);
  fs::remove_all(first.dir);
}

TEST(ShellFlow, TheHostsLuckyBagsComeOverTheMenuAndALevelAndTheDemoTapsThemThrough) {
  // The host starts a lucky bag and a bag rain while the demo walks the menu,
  // and another lucky bag while it plays level 1 (the game pauses under it).
  const std::string script = R"({"inject": [
      {"frame": 700, "callback": "callAcceptOperate", "payload": "Random props"},
      {"frame": 2400, "callback": "callAcceptOperate", "payload": "Lucky bag rain"},
      {"frame": 4800, "callback": "callAcceptOperate", "payload": "Random props"}]})";
  GameRun r = Game("bags", "--autoplay --demo-levels 1 --lang en --seconds 150", script);
  ASSERT_EQ(r.result.status, 0) << r.result.output;
  EXPECT_EQ(Count(r.log, "随机道具事件处理"), 2);
  EXPECT_EQ(Count(r.log, "福袋雨事件处理"), 1);
  EXPECT_GE(Count(r.log, "demo player: taps FDPanel/openBtn"), 6) << "at least three taps per bag";
  EXPECT_GE(Count(r.log, "demo player: taps FDYPanel/bag"), 3) << "bags caught as they fall";
  EXPECT_EQ(Count(r.log, "Cell: ADShowVideo , parame: Random props"), 2);
  EXPECT_EQ(Count(r.log, "Cell: ADShowVideo , parame: Lucky bag rain"), 1);
  EXPECT_EQ(Count(r.log, "获得道具"), 3) << "each watched video pays";
  // The third bag came during the level: it was played to its end afterwards.
  const size_t third = r.log.rfind("随机道具事件处理");
  EXPECT_LT(r.log.find("scene loaded: GameScene"), third);
  EXPECT_LT(third, r.log.find("level 1 complete"));
  EXPECT_EQ(Count(r.log, "游戏胜利"), 1);
  fs::remove_all(r.dir);
}

struct DemoCase {
  const char* name;
  const char* answer;  // the scripted host's answer to rewarded videos
  int coins;
  const char* alert;
};

class ShellDemoRun : public ::testing::TestWithParam<DemoCase> {};

TEST_P(ShellDemoRun, TheDemoPlaysTwoLevelsThroughTheShellAndTheProfileShowsIt) {
  const DemoCase& c = GetParam();
  std::string script = std::string(R"({"operations": {"TestADShowVideo": ")") + c.answer + R"("}})";
  GameRun r = Game(c.name, "--autoplay --demo-levels 2 --lang en --seconds 400", script);
  ASSERT_EQ(r.result.status, 0) << r.result.output;
  EXPECT_EQ(Matches(r.log, "scene loaded: (\\w+)"),
            (std::vector<std::string>{"PrivacyGate", "StartScene", "MenuScene", "LoadScene", "GameScene", "LoadScene",
                                      "GameScene", "LoadHomeScene", "MenuScene"}));
  EXPECT_EQ(Count(r.log, "游戏胜利"), 2);
  EXPECT_NE(r.result.output.find("level 1 complete"), std::string::npos);
  EXPECT_NE(r.result.output.find("level 2 complete"), std::string::npos);
  EXPECT_EQ(Count(r.log, std::string("parame: ") + c.alert), 1) << "the video's alert, in English";

  // The ad moments of the walk, in order: level list, win, next, win, home.
  std::vector<std::string> moments = Matches(r.log, "Cell: (?:Test)?ADShowNative , parame: (10[3568]) ");
  std::vector<std::string> walk;
  for (auto& m : moments)
    if (walk.empty() || walk.back() != m) walk.push_back(m);
  std::string joined;
  for (auto& m : walk) joined += m + " ";
  EXPECT_NE(joined.find("105 106 103 108 103 106 108 106"), std::string::npos) << joined;

  // The first win's picture: a real PNG in the game's folder, its path handed to the host.
  EXPECT_EQ(Count(r.log, "demo player: taps WinPanel/shareBtn"), 1);
  const fs::path shot = r.dir / "share" / "screenshot.png";
  std::ifstream png(shot, std::ios::binary);
  std::string magic(8, '\0');
  png.read(magic.data(), 8);
  EXPECT_EQ(magic, std::string("\x89PNG\r\n\x1a\n", 8)) << shot;
  EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 10000u) << "a whole screen, not an empty picture";
  EXPECT_EQ(Count(r.log, "scripted host: the picture " + shot.string() + " is shared"), 1);

  for (const char* tap : {"SignPanel/day1", "TurnPanel/adDrawBtn", "GirdPanel/freeBtn"})
    EXPECT_NE(r.log.find(std::string("demo player: taps ") + tap), std::string::npos) << tap;
  const std::string today = LocalDate();

  // With the video's draws the demo draws once; in the toy shop it buys and uses the next sprayer
  // and a coat when the coins allow.
  if (std::string(c.name) == "watched") {
    for (const char* tap : {"DrawPanel/getCountBtn", "DrawPanel/drawBtn", "GunShopPanel/buyBtn", "ShopConfirmPanel/okBtn",
                            "GunShopPanel/useBtn", "SkinShopPanel/UseBtn"})
      EXPECT_NE(r.log.find(std::string("demo player: taps ") + tap), std::string::npos) << tap;
  }
  EXPECT_NE(r.log.find("demo player: taps DrawPanel/closeBtn"), std::string::npos);
  EXPECT_NE(r.log.find("demo player: taps GunShopPanel/closeBtn"), std::string::npos);
  const int spent = SpentInShops(r.log);

  auto [coins, brawns] = PrizesLogged(r.log);
  std::vector<int> boxes;
  {
    eng::SettingsStore profile((r.dir / "prefs.db").string());
    EXPECT_EQ(profile.GetInt("TestLevels", -1), 3);
    EXPECT_EQ(profile.GetInt("TestBrawns", -1), 8 + brawns) << "two brawns spent, the prizes' brawns won";
    EXPECT_EQ(profile.GetInt("TestCoins", 0), c.coins + 200 + coins - spent)
        << "the video's coins, the sign-in's 200, the prizes, less the shops";
    if (std::string(c.name) == "watched") {
      EXPECT_EQ(profile.GetInt("BrackwenGun1", 0), 1) << "the sprayer bought";
      EXPECT_EQ(profile.GetInt("CurrentBrackwenGun", 0), 1) << "and in use";
      EXPECT_EQ(profile.GetInt("TulmoItemSkin1", 0), 2) << "the coat bought and worn";
      EXPECT_EQ(profile.GetInt("DrovaniaLotteryDrawCount", -1), 4) << "five draws for the video, one drawn";
    }
    EXPECT_EQ(profile.GetInt("checkDayCount", 0), 1);
    EXPECT_EQ(profile.GetString("checkDay", ""), today);
    boxes = OpenedBoxes(profile);
    EXPECT_EQ(boxes.size(), 1u);
  }
  if (std::string(c.name) == "watched") {
    // A second start on the same profile: today is signed already, the box stays open and one more opens.
    GameRun again = Game(c.name, "--autoplay --demo-levels 1 --lang en --seconds 200", script, false);
    ASSERT_EQ(again.result.status, 0) << again.result.output;
    EXPECT_NE(again.log.find("demo player: taps SignPanel/closeBtn"), std::string::npos);
    EXPECT_EQ(again.log.find("demo player: taps SignPanel/day"), std::string::npos) << "nothing left to sign today";
    eng::SettingsStore profile((again.dir / "prefs.db").string());
    if (LocalDate() == today) {  // (unless midnight passed between the runs)
      EXPECT_EQ(profile.GetInt("checkDayCount", 0), 1);
    }
    std::vector<int> now = OpenedBoxes(profile);
    EXPECT_EQ(now.size(), 2u);
    EXPECT_NE(std::find(now.begin(), now.end(), boxes.front()), now.end()) << "the first run's box is still open";
  }
  fs::remove_all(r.dir);
}

INSTANTIATE_TEST_SUITE_P(
    Videos, ShellDemoRun,
    ::testing::Values(DemoCase{"watched", "succeed", 2000, "Congratulations on successfully get 2000 coins!"},
                      DemoCase{"refused", "fail", 0, "Failed to collect coins!"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hc::test
