// The main menu: first-run defaults, the stamina display and its countdown,
// the channel-driven buttons, the background picture and every button.
#include "bridge/ClientIdeMessage.h"
#include "engine/tween/Tween.h"
#include "shell/MainPanel.h"
#include "shell/ShellFixture.h"
#include "shell/UIManager.h"

namespace hc::test {
namespace {

using Clock = BrawnManager::Clock;

// Checks the main menu against a clock the test holds still. SetUp points BrawnManager::Now at the
// member `now`, so a case moves time by changing that member and then stepping a frame for the
// panel to show the result. Stored values and the channel's answer are put in place before Open,
// since the menu is built from them. TearDown hands the real clock back.
class MainPanelTest : public ShellFixture {
 public:
  void SetUp() override {
    ShellFixture::SetUp();
    // Cut to whole seconds, so no fraction of a second gets into the expected countdown texts.
    now = std::chrono::floor<std::chrono::seconds>(Clock::now());
    // The lambda holds this fixture and reads `now` anew on each call, which is why changing the
    // member later is enough to move the clock.
    BrawnManager::Now = [this] { return now; };
  }
  void TearDown() override {
    // Restored before the base class cleans up: the lambda must not outlive the fixture it points
    // to.
    BrawnManager::Now = BrawnManager::DefaultNow;
    ShellFixture::TearDown();
  }
  MainPanel* Open() {
    MainPanel* m = UIManager::instance().ShowPanel<MainPanel>();
    Step(2);
    return m;
  }
  void Channel(const std::string& json) {
    ScriptedHost::Script s;
    s.channel = json;
    SetScript(s);
  }
  Clock::time_point now;
};

TEST_F(MainPanelTest, AFreshInstallShowsFullStaminaWithoutACountdownAndNoCoins) {
  MainPanel* m = Open();
  EXPECT_EQ(m->brawns->text, "10/10");
  EXPECT_FALSE(m->brawnsTime->gameObject()->activeSelf());
  EXPECT_EQ(m->coins->text, "0");
  EXPECT_EQ(store->GetInt("FirstTestValue", 0), 1);
  EXPECT_EQ(store->GetInt("TestLevels", 0), 1);
  EXPECT_EQ(store->GetFloat("TestSensitivity", 0), 4.0f);
}

TEST_F(MainPanelTest, ALaterArrivalKeepsTheStoredProfile) {
  // The flag marks the first run as done; without it the menu would write its defaults over the
  // values stored below.
  store->SetInt("FirstTestValue", 1);
  store->SetInt("TestBrawns", 4);
  store->SetInt("TestCoins", 2500);
  // A stamp of the present moment means that no time has passed, so 4 stays 4. Being below 10, it
  // also brings up the countdown that a full profile hides.
  store->SetString("TestBrawnsTime", BrawnManager::FormatTime(now));
  MainPanel* m = Open();
  EXPECT_EQ(m->brawns->text, "4/10");
  EXPECT_EQ(m->coins->text, "2500");
  EXPECT_TRUE(m->brawnsTime->gameObject()->activeSelf());
}

struct CountdownCase {
  double elapsed;
  const char* brawns;
  const char* countdown;  // nullptr: hidden
};

class CountdownTest : public MainPanelTest, public ::testing::WithParamInterface<CountdownCase> {};

// The text is 300 seconds less the elapsed time: 1 gives 299 or 04:59, and 299 gives 00:01. At
// exactly 300 the brawn has not arrived yet and the text reads 05:00 with 9/10. Only past that, at
// 300.5, does 9 become 10, and then the countdown is both hidden and emptied.
TEST_P(CountdownTest, TheCountdownRunsFromFiveMinutesAndTheBrawnArrivesAfterThem) {
  store->SetInt("FirstTestValue", 1);
  store->SetInt("TestBrawns", 9);
  store->SetString("TestBrawnsTime", BrawnManager::FormatTime(now));
  MainPanel* m = Open();
  // The stamp was written with the old `now`, so moving it forward after opening is what creates
  // the elapsed time. The cast from a double keeps the half second of the 300.5 case.
  now += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(GetParam().elapsed));
  Step(1);
  EXPECT_EQ(m->brawns->text, GetParam().brawns);
  if (GetParam().countdown) {
    EXPECT_TRUE(m->brawnsTime->gameObject()->activeSelf());
    EXPECT_EQ(m->brawnsTime->text, GetParam().countdown);
  } else {
    EXPECT_FALSE(m->brawnsTime->gameObject()->activeSelf());
    EXPECT_EQ(m->brawnsTime->text, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Seconds, CountdownTest,
                         ::testing::Values(CountdownCase{0, "9/10", "05:00"}, CountdownCase{1, "9/10", "04:59"},
                                           CountdownCase{299, "9/10", "00:01"}, CountdownCase{300, "9/10", "05:00"},
                                           CountdownCase{300.5, "10/10", nullptr}));

TEST_F(MainPanelTest, TheChannelPicksTheMoreGamesAndPrivacyButtonsAndTheEntryPoints) {
  // The entrance text carries eight entries for seven entry points. They are matched by position,
  // so the even ones show, the odd ones hide, and the eighth has no object to act on.
  Channel(R"({"moreGames": false, "ysclBtn": true, "entrance": "true_false_true_false_true_false_true_false"})");
  MainPanel* m = Open();
  EXPECT_FALSE(m->moveBtn->gameObject()->activeSelf());
  EXPECT_TRUE(m->privacyBtn->gameObject()->activeSelf());
  ASSERT_EQ(m->sceneEntrance.size(), 7u);
  std::vector<bool> shown;
  for (auto& e : m->sceneEntrance) shown.push_back(e->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false, true})) << "the extra entry is ignored";
}

struct PictureCase {
  bool hostHasPicture;
  eng::Color settled;
  bool logsMissing;
};

class MenuPictureTest : public MainPanelTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(MenuPictureTest, TheBackgroundFadesInWithinASecond) {
  auto saved = ClientIdeMessage::builtInPictures;
  if (!GetParam().hostHasPicture) ClientIdeMessage::builtInPictures = nullptr;
  eng::LogCapture log;
  // Shown directly and not through Open, whose two frames would already have started the fade; the
  // colour has to be read while it is still fully transparent.
  MainPanel* m = UIManager::instance().ShowPanel<MainPanel>();
  EXPECT_EQ(m->bgImg->color, (eng::Color{0, 0, 0, 0}));
  // A little more than the one second of the fade, so the colour has reached its end value: white
  // over the host's picture, or opaque black without one.
  Advance(1.1);
  EXPECT_EQ(m->bgImg->color, GetParam().settled);
  EXPECT_EQ(log.Contains("未获得主菜单页面图片"), GetParam().logsMissing);
  EXPECT_EQ(m->bgImg->GetSprite() != nullptr, GetParam().hostHasPicture);
  // The picture source is shared by the whole process, so it has to go back for later cases. The
  // checks above are EXPECTs, which do not leave the function, so a failed one still gets here.
  ClientIdeMessage::builtInPictures = saved;
}

INSTANTIATE_TEST_SUITE_P(HostPicture, MenuPictureTest,
                         ::testing::Values(PictureCase{true, {1, 1, 1, 1}, false}, PictureCase{false, {0, 0, 0, 1}, true}));

struct ButtonCase {
  const char* name;
  // A pointer to member lets the table name a button before a panel exists; the test applies it to
  // the opened panel with m->*.
  eng::Ref<eng::Button> MainPanel::*button;
  const char* panel;      // the panel it opens, or
  const char* operation;  // the host operation it reports
};

class MenuButtonTest : public MainPanelTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MenuButtonTest, EachButtonOpensItsScreen) {
  Channel(R"({"moreGames": true, "ysclBtn": true})");
  MainPanel* m = Open();
  Step(60);  // the play button has popped in
  TapButton(m->*GetParam().button);
  // A row fills either the panel or the operation and leaves the other null. That choice decides
  // whether a newly opened screen or a host call is looked for.
  if (GetParam().panel) {
    BasePanel* opened = UIManager::instance().Find(GetParam().panel);
    ASSERT_NE(opened, nullptr) << GetParam().name;
    EXPECT_TRUE(opened->gameObject()->activeSelf());
    // The last child of the canvas: the opened panel has been placed after its siblings, including
    // the menu it came from.
    EXPECT_EQ(opened->gameObject()->GetSiblingIndex(), UIManager::instance().canvasTrans()->childCount() - 1);
  } else {
    EXPECT_EQ(CountCalls(GetParam().operation), 1) << GetParam().name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuButtonTest,
    ::testing::Values(ButtonCase{"play", &MainPanel::playBtn, "LevelPanel", nullptr},
                      ButtonCase{"setting", &MainPanel::settingBtn, "SettingPanel", nullptr},
                      ButtonCase{"coins", &MainPanel::coinsBtn, "GetCoinsPanel", nullptr},
                      ButtonCase{"brawn", &MainPanel::brawnBtn, "BrawnPanel", nullptr},
                      ButtonCase{"sign", &MainPanel::signBtn, "SignPanel", nullptr},
                      ButtonCase{"shop", &MainPanel::shopBtn, "GunShopPanel", nullptr},
                      ButtonCase{"turn", &MainPanel::turnBtn, "TurnPanel", nullptr},
                      ButtonCase{"pack", &MainPanel::packBtn, "PackPanel", nullptr},
                      ButtonCase{"privacy", &MainPanel::privacyBtn, nullptr, "YinSiZhengCe"},
                      ButtonCase{"more", &MainPanel::moveBtn, nullptr, "ADShowMoreExciting"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hc::test
