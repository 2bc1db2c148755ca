// Coin, stamina, unlock and starter-pack panels: grants only on a watched
// video, the alerts in the current language, the refreshed displays, the
// level cap and the one-time pack, also when answers come late.
#include <functional>
#include <string>
#include <vector>

#include "rewards/DrawPanel.h"
#include "rewards/FDPanel.h"
#include "rewards/FDYPanel.h"
#include "rewards/GaragePanel.h"
#include "rewards/GirdPanel.h"
#include "rewards/GunShopPanel.h"
#include "rewards/ShopPanel.h"
#include "rewards/SignPanel.h"
#include "rewards/SkinShopPanel.h"
#include "rewards/TurnPanel.h"
#include "rewards/UnlockSkinShopPanel.h"
#include "shell/BrawnPanel.h"
#include "shell/GetCoinsPanel.h"
#include "shell/LostPanel.h"
#include "shell/ParentalGatePanel.h"
#include "shell/LevelPanel.h"
#include "shell/ScrollRectSnapController.h"
#include "shell/MainPanel.h"
#include "shell/PackPanel.h"
#include "shell/ShellFixture.h"
#include "shell/TipsPanel.h"
#include "shell/UIManager.h"
#include "shell/UnlockPanel.h"

namespace hc::test {
namespace {

// Plays the economy panels against a scripted host whose video answer can succeed, fail or come a
// set number of frames late. Tests open a panel, ask for the video by a tap or a direct call, step
// time, and then check the stored values, the recorded host calls and the texts on screen. Stored
// values are read with -1 as the default, so a key that was never written cannot pass for a zero.
// The parameterised suites run one script over several panels, while the single tests cover
// answers that arrive after the state has changed.
class EconomyTest : public ShellFixture {
 public:
  void SetUp() override {
    ShellFixture::SetUp();
    store->SetInt("FirstTestValue", 1);
  }
  UIManager& ui() { return UIManager::instance(); }
  BrawnManager& profile() { return BrawnManager::instance(); }
  // Finds the button by trying each panel type in turn. A panel without a branch here yields a
  // null button, so a new GrantCase panel needs its own branch.
  static eng::Ref<eng::Button> VideoButton(BasePanel* p) {
    if (auto* c = dynamic_cast<GetCoinsPanel*>(p)) return c->freeBtn;
    if (auto* b = dynamic_cast<BrawnPanel*>(p)) return b->freeBtn;
    if (auto* u = dynamic_cast<UnlockPanel*>(p)) return u->unLockBtn;
    if (auto* k = dynamic_cast<PackPanel*>(p)) return k->getPackBtn;
    return nullptr;
  }
};

// One panel, one answer and one language. The last three numbers are totals, not gains, and build
// on the 100 coins, 3 brawns and 2 levels the test starts with: 2000 granted coins are written as
// 2100.
struct GrantCase {
  const char* panel;
  const char* tag;
  bool ok;
  Language lang;
  const char* alert;
  int coins, brawns, levels;  // stored afterwards
};

class GrantTest : public EconomyTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(GrantTest, AWatchedVideoGrantsAndAFailedOneChangesNothing) {
  const GrantCase& c = GetParam();
  // All three balances start above zero and differ from each other, so a grant to the wrong one,
  // or one that overwrites instead of adding, shows up.
  profile().Coins(100);
  profile().Brawns(3);
  profile().Levels(2);
  VideosAnswer(c.ok);
  LanguageManager::mLanguage = c.lang;
  BasePanel* panel = ui().Show(c.panel);
  ASSERT_NE(panel, nullptr);
  // Gives the panel time to finish opening before the tap.
  Step(30);
  TapButton(VideoButton(panel));
  Step(3);
  EXPECT_EQ(CountCalls("TestADShowVideo", c.tag), 1);
  // The text is matched in the language set above, so an alert in the other language counts as 0.
  EXPECT_EQ(CountCalls("ADShowAlert", c.alert), 1);
  EXPECT_EQ(store->GetInt("TestCoins", -1), c.coins);
  EXPECT_EQ(store->GetInt("TestBrawns", -1), c.brawns);
  EXPECT_EQ(store->GetInt("TestLevels", -1), c.levels);
  Step(40);
  EXPECT_EQ(ui().Find(c.panel) != nullptr, !c.ok) << "closed after a grant, open after a failure";
}

// PackPanel has only a failing row: after a grant it stays open with its collected note, which the
// closing check of this test would reject. Its grant has a test of its own below.
INSTANTIATE_TEST_SUITE_P(
    Panels, GrantTest,
    ::testing::Values(
        GrantCase{"GetCoinsPanel", "Coins", true, Language::English, "Congratulations on successfully get 2000 coins!", 2100, 3, 2},
        GrantCase{"GetCoinsPanel", "Coins", false, Language::Chinese, "领取金币失败!", 100, 3, 2},
        GrantCase{"BrawnPanel", "Brawns", true, Language::Chinese, "恭喜成功领取10体力!", 100, 13, 2},
        GrantCase{"BrawnPanel", "Brawns", false, Language::English, "Failed to collect brawns!", 100, 3, 2},
        GrantCase{"UnlockPanel", "unLock", true, Language::English, "Congratulations on successfully unlocking the next level!", 100, 3, 3},
        GrantCase{"UnlockPanel", "unLock", false, Language::English, "Unlock level failed!", 100, 3, 2},
        GrantCase{"PackPanel", "GetPackItem", false, Language::Chinese, "获得礼包奖励失败!", 100, 3, 2}),
    [](const auto& info) {
      // Builds names such as "GetCoinsPanelWatchedEn". GoogleTest wants them unique and free of
      // punctuation, so two rows may not share panel, result and language.
      return std::string(info.param.panel) + (info.param.ok ? "Watched" : "Failed") +
             (info.param.lang == Language::Chinese ? "Zh" : "En");
    });

// A child taps a video button again while the video is still being asked for.
struct DoubleTapCase {
  const char* panel;
  const char* tag;
  // Runs on the open panel just before the taps, so a row can also bring its button into reach
  // first, as the LevelPanel row does.
  std::function<const eng::SceneObject*(BasePanel*)> button;
  const char* failure;  // the alert a failed first request would show
};

class VideoDoubleTapTest : public EconomyTest, public ::testing::WithParamInterface<DoubleTapCase> {};

TEST_P(VideoDoubleTapTest, TapsWhileTheVideoIsAskedForAreIgnored) {
  const DoubleTapCase& c = GetParam();
  profile().Levels(2);
  profile().tempLevelId = 2;
  ScriptedHost::Script s;
  ScriptedHost::Rule late;
  // The 30-frame delay keeps the first request unanswered through all three taps. With an
  // immediate answer the later taps would meet a finished request.
  late.delayFrames = 30;
  s.operations.push_back({"TestADShowVideo", late});
  SetScript(s);
  BasePanel* panel = ui().Show(c.panel);
  ASSERT_NE(panel, nullptr);
  Step(40);
  const eng::SceneObject* button = c.button(panel);
  TapObject(button);
  TapObject(button);
  TapObject(button);
  // Runs past the delay, so a failure alert caused by the extra taps would have been recorded by
  // now.
  Advance(1.0);
  EXPECT_EQ(CountCalls("TestADShowVideo", c.tag), 1);
  EXPECT_EQ(CountCalls("ADShowAlert", c.failure), 0) << "the first request is not failed by the later taps";
}

// Turns an unset button reference into a null object instead of dereferencing it.
const eng::SceneObject* Btn(const eng::Ref<eng::Button>& b) { return b ? b->gameObject() : nullptr; }

INSTANTIATE_TEST_SUITE_P(
    Panels, VideoDoubleTapTest,
    ::testing::Values(
        DoubleTapCase{"GetCoinsPanel", "Coins", [](BasePanel* p) { return Btn(static_cast<GetCoinsPanel*>(p)->freeBtn); },
                      "Failed to collect coins!"},
        DoubleTapCase{"BrawnPanel", "Brawns", [](BasePanel* p) { return Btn(static_cast<BrawnPanel*>(p)->freeBtn); },
                      "Failed to collect brawns!"},
        DoubleTapCase{"UnlockPanel", "unLock", [](BasePanel* p) { return Btn(static_cast<UnlockPanel*>(p)->unLockBtn); },
                      "Unlock level failed!"},
        DoubleTapCase{"PackPanel", "GetPackItem", [](BasePanel* p) { return Btn(static_cast<PackPanel*>(p)->getPackBtn); },
                      "Failed to obtain Package!"},
        DoubleTapCase{"LevelPanel", "Levels",
                      [](BasePanel* p) -> const eng::SceneObject* {
                        // The cast is unchecked, here as in the other rows: the panel name in a
                        // row must match the type its lambda casts to.
                        auto* levels = static_cast<LevelPanel*>(p);
                        // The offer is the carousel's last card: in the middle, so a tap reaches it.
                        levels->carousel->FocusOn(levels->carousel->itemCount() - 1, false);
                        return levels->unlockAllBtn.get();
                      },
                      "Unlock level failed!"},
        DoubleTapCase{"LostPanel", "Next", [](BasePanel* p) { return Btn(static_cast<LostPanel*>(p)->nextBtn); },
                      "Failed to next level!"}),
    [](const auto& info) { return std::string(info.param.panel); });

TEST_F(EconomyTest, AGrownUpCheckGivenUpLetsTheVideoButtonAskAgain) {
  // Puts the grown-up check in front of the video request, so the tap opens the gate and the host
  // hears nothing yet.
  ParentalGate::SetMode(ParentalGate::Mode::Always);
  auto* coins = ui().ShowPanel<GetCoinsPanel>();
  Step(40);
  TapButton(coins->freeBtn);
  Step(30);
  auto* gate = dynamic_cast<ParentalGatePanel*>(ui().Find("ParentalGatePanel"));
  ASSERT_NE(gate, nullptr);
  // The request counts as pending from the tap on, while the gate is still undecided. Closing the
  // gate has to clear this, or the button would ignore every later tap.
  EXPECT_TRUE(coins->videoPending());
  TapButton(gate->closeBtn);
  Step(40);
  EXPECT_FALSE(coins->videoPending()) << "given up: nothing is pending any more";
  TapButton(coins->freeBtn);
  Step(30);
  gate = dynamic_cast<ParentalGatePanel*>(ui().Find("ParentalGatePanel"));
  ASSERT_NE(gate, nullptr);
  // Being found is not enough, since Find can also return a panel that exists but is switched off.
  EXPECT_TRUE(gate->gameObject()->activeSelf()) << "the second tap asks again";
  // The gate was never passed, so neither tap may have reached the host.
  EXPECT_EQ(CountCalls("TestADShowVideo"), 0);
}

// Starts at the cap of 10 and adds the video's 10, so the menu must read "20/10". The grant is not
// cut to the cap, and with nothing left to refill the countdown is hidden.
TEST_F(EconomyTest, StaminaAboveTheCapShowsOnTheMenuWithoutACountdown) {
  profile().Brawns(10);
  VideosAnswer(true);
  MainPanel* menu = ui().ShowPanel<MainPanel>();
  Step(2);
  ui().ShowPanel<BrawnPanel>()->GetBrawn();
  Step(3);
  EXPECT_EQ(menu->brawns->text, "20/10");
  EXPECT_FALSE(menu->brawnsTime->gameObject()->activeSelf());
}

// The grant refreshes the shop's coin text even when no shop is open, which creates the panel but
// leaves it inactive. The test pins both: the panel exists with the right balance, and the player
// does not see it.
TEST_F(EconomyTest, CoinsWithNoShopOpenMakeAHiddenShopThatShowsTheNewBalance) {
  VideosAnswer(true);
  ui().ShowPanel<GetCoinsPanel>()->GetCoins();
  Step(3);
  auto* shop = dynamic_cast<ShopPanel*>(ui().Find("ShopPanel"));
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->gameObject()->activeSelf());
  EXPECT_EQ(shop->coins->text, "2000");
  EXPECT_EQ(store->GetInt("TestCoins", -1), 2000);
}

TEST_F(EconomyTest, AGrantStillLandsWhenThePanelClosedWhileTheVideoRan) {
  ScriptedHost::Script s;
  ScriptedHost::Rule late;
  // Long enough for the panel to close and be gone before the answer comes. The grant must
  // therefore not depend on the panel that asked for it.
  late.delayFrames = 90;
  s.operations.push_back({"TestADShowVideo", late});
  SetScript(s);
  ui().ShowPanel<GetCoinsPanel>()->GetCoins();
  ui().HidePanel<GetCoinsPanel>();
  Advance(1.0);
  ASSERT_EQ(ui().Find("GetCoinsPanel"), nullptr);
  Advance(1.0);
  EXPECT_EQ(store->GetInt("TestCoins", -1), 2000);
}

TEST_F(EconomyTest, WithEveryLevelOpenTheUnlockPanelOffersNothingAndSaysSo) {
  profile().Levels(7);
  auto* unlock = ui().ShowPanel<UnlockPanel>();
  Step(2);
  EXPECT_FALSE(unlock->unLockBtn->gameObject()->activeSelf());
  EXPECT_TRUE(unlock->allOpenNote->activeSelf());
  // Calls the method directly, past the hidden button: the method itself has to refuse, and no
  // video may be requested.
  unlock->UnLockLevel();
  Step(3);
  EXPECT_EQ(CountCalls("TestADShowVideo"), 0);
}

// The request goes out with 6 levels open, when a seventh is still to be had. By the time the
// answer comes 7 are open, so adding one blindly would store 8, and the limit must be applied
// again at the grant.
TEST_F(EconomyTest, AnUnlockAnsweredAfterTheLastLevelOpenedStaysAtTheLastLevel) {
  profile().Levels(6);
  ScriptedHost::Script s;
  ScriptedHost::Rule late;
  late.delayFrames = 10;
  s.operations.push_back({"TestADShowVideo", late});
  SetScript(s);
  // Kept open behind the unlock panel, so that its cards can be checked for the state after the
  // grant.
  LevelPanel* levels = ui().ShowPanel<LevelPanel>();
  ui().ShowPanel<UnlockPanel>()->UnLockLevel();
  profile().Levels(7);  // meanwhile another unlock opened the last level
  Advance(0.5);
  EXPECT_EQ(store->GetInt("TestLevels", -1), 7);
  for (auto& b : levels->levelButtons) EXPECT_TRUE(b->GetComponent<eng::Button>()->interactable);
}

TEST_F(EconomyTest, TheStarterPackIsTakenOnceAndItsButtonNeverShowsAgain) {
  VideosAnswer(true);
  profile().Brawns(10);
  MainPanel* menu = ui().ShowPanel<MainPanel>();
  auto* pack = ui().ShowPanel<PackPanel>();
  Step(30);
  ASSERT_TRUE(pack->getPackBtn->gameObject()->activeSelf());
  TapButton(pack->getPackBtn);
  Step(3);
  EXPECT_EQ(store->GetInt("TestCoins", -1), 2000);
  // The 10 brawns from the start plus 20 from the pack; the coins start at 0 and gain 2000.
  EXPECT_EQ(store->GetInt("TestBrawns", -1), 30);
  EXPECT_EQ(store->GetInt("TestPackGetState", -1), 1);
  EXPECT_FALSE(pack->getPackBtn->gameObject()->activeSelf());
  ASSERT_TRUE(pack->collectedNote);
  EXPECT_TRUE(pack->collectedNote->activeInHierarchy()) << "the panel says the pack is collected";
  auto* tips = dynamic_cast<TipsPanel*>(ui().Find("TipsPanel"));
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->image->GetSprite(), pack->itemSprite.get());
  EXPECT_EQ(tips->countText->text, "Starter pack");
  // The store already holds the coins while the menu still shows the old text. The display changes
  // only when the notice is collected, below.
  EXPECT_NE(menu->coins->text, "2000") << "the menu refreshes on collect";
  Step(30);
  TapButton(tips->getBtn);
  EXPECT_EQ(menu->coins->text, "2000");
  EXPECT_EQ(menu->brawns->text, "30/10");

  // Opens the panel a second time, to show that the button stays hidden because of the stored
  // state and not just because of the tap.
  ui().HidePanel<PackPanel>();
  Step(40);
  pack = ui().ShowPanel<PackPanel>();
  Step(2);
  EXPECT_FALSE(pack->getPackBtn->gameObject()->activeSelf());
  EXPECT_TRUE(pack->collectedNote->activeInHierarchy());
}

// Separates the two halves of a pack answer: the grant is stored whether or not the panel is still
// there, while the notice appears only if it is.
TEST_F(EconomyTest, ALatePackAnswerIsGrantedOnceWithoutANoticeWhenThePanelIsGone) {
  ScriptedHost::Script s;
  ScriptedHost::Rule late;
  late.delayFrames = 60;
  s.operations.push_back({"TestADShowVideo", late});
  SetScript(s);
  auto* pack = ui().ShowPanel<PackPanel>();
  Step(2);
  pack->GetPackReward();
  ui().HidePanel<PackPanel>();
  Advance(1.2);
  EXPECT_EQ(store->GetInt("TestPackGetState", -1), 1);
  EXPECT_EQ(store->GetInt("TestCoins", -1), 2000);
  EXPECT_EQ(ui().Find("TipsPanel"), nullptr) << "no notice without its panel";
}

TEST_F(EconomyTest, APackAnswerForAPackTakenMeanwhilePaysNothing) {
  ScriptedHost::Script s;
  ScriptedHost::Rule late;
  late.delayFrames = 20;
  s.operations.push_back({"TestADShowVideo", late});
  SetScript(s);
  // An amount that is neither empty nor the pack's own, so a wrong payment would show as 2005.
  profile().Coins(5);
  auto* pack = ui().ShowPanel<PackPanel>();
  Step(2);
  pack->GetPackReward();
  // Marks the pack as taken without adding coins itself, so the 5 must survive both this call and
  // the late answer.
  profile().GetPack();  // taken through another request meanwhile
  Advance(1.0);
  EXPECT_EQ(store->GetInt("TestCoins", -1), 5);
  EXPECT_EQ(ui().Find("TipsPanel"), nullptr);
  // The late answer pays nothing, but the open panel must still stop offering the pack.
  EXPECT_FALSE(pack->getPackBtn->gameObject()->activeSelf());
}


// The reward and shop frames report the ad moments their features name, and no others.
struct FrameCase {
  const char* name;
  // Kept as functions because each row handles a different panel type, and the type is known only
  // where the row is made.
  std::function<void()> show, hide;
  std::vector<std::string> moments;  // host calls of the open, then of the close
};

class FrameMomentTest : public EconomyTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameMomentTest, AFrameReportsOnlyTheMomentsItsFeatureNames) {
  Step(2);
  // Drops the calls made while starting up, so the list holds only what this panel causes.
  bridge->ClearCalls();
  GetParam().show();
  Step(30);
  GetParam().hide();
  Step(40);
  std::vector<std::string> ads;
  // The search text is also part of "TestADShowNative", so calls of that name are collected too
  // and would break the match.
  for (auto& c : Calls())
    if (c.find("ADShowNative") != std::string::npos) ads.push_back(c);
  // Compares whole lists, so a missing, extra, repeated or reordered moment fails.
  EXPECT_EQ(ads, GetParam().moments);
}

// Makes a row from the panel type alone. Show and hide share the one type argument, so a row
// cannot open one panel and close another.
template <class P>
FrameCase Frame(const char* name, std::vector<std::string> moments) {
  return {name, [] { UIManager::instance().ShowPanel<P>(); }, [] { UIManager::instance().HidePanel<P>(); },
          std::move(moments)};
}

// Complete recorded calls, name and number with one space between, because the test compares them
// as whole strings.
const std::string kCom = "ADShowNative 101", kHome = "ADShowNative 106", kInGame = "ADShowNative 108";

// Most rows expect one moment for the open and one for the close. Gird expects a single moment for
// both together, and the last two expect an empty list.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameMomentTest,
    ::testing::Values(Frame<SignPanel>("Sign", {kCom, kHome}), Frame<TurnPanel>("Turn", {kInGame, kHome}),
                      Frame<GirdPanel>("Gird", {kInGame}), Frame<DrawPanel>("Draw", {kInGame, kHome}),
                      Frame<GunShopPanel>("GunShop", {kCom, kHome}), Frame<ShopPanel>("Shop", {kCom, kHome}),
                      Frame<GaragePanel>("Garage", {kCom, kHome}), Frame<SkinShopPanel>("SkinShop", {kCom, kHome}),
                      Frame<UnlockSkinShopPanel>("UnlockSkinShop", {kCom, kHome}),
                      // The lucky-bag events are no ad moments at all.
                      Frame<FDPanel>("FD", {}), Frame<FDYPanel>("FDY", {})),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hc::test
