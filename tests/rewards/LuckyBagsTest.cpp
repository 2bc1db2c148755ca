// Lucky bags, through the finger and in real time: the host's operate events
// open them over whatever is on screen, the game stays paused exactly as it
// was found, the tap targets ask for the normal-form video, a watched video
// pays one prize of the table, and every way out of the bag rain clears it.
#include <map>

#include "bridge/JPP.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "rewards/FDPanel.h"
#include "rewards/FDYPanel.h"
#include "rewards/RainAnime.h"
#include "rewards/RainBag.h"
#include "rewards/RewardsFixture.h"
#include "shell/PausePanel.h"

namespace hc::test {
namespace {

class LuckyBagsTest : public RewardsFixture {
 public:
  void SetUp() override {
    RewardsFixture::SetUp();
    store->SetString(JPP::kAgreeKey, JPP::kAgreed);
  }
  /// Videos of the lucky bags answer `answer` one frame later.
  void BagVideos(ScriptedHost::Answer answer) {
    ScriptedHost::Script s;
    ScriptedHost::Rule r;
    r.answer = answer;
    s.operations.push_back({"ADShowVideo", r});
    SetScript(s);
  }
  /// The host starts an event; the panel it opens once it is up and initialised.
  template <class P>
  P* Event(const char* type) {
    bridge->Post("callAcceptOperate", type);
    Step(40);
    return dynamic_cast<P*>(ui().Find(P::kPanelName));
  }
  bool Gone(const char* panel) { return ui().Find(panel) == nullptr; }
  /// Taps the big button until the bar is full (the bar loses a little between taps); the taps made.
  int TapFull(FDPanel* p) {
    int taps = 0;
    while (!p->closing() && taps < p->btnMax + 4) {
      TapButton(p->openBtn);
      ++taps;
    }
    return taps;
  }
  /// Touches a falling bag where it is now.
  void TouchBag(eng::SceneObject* bag, int finger = 2) {
    eng::Vec2 at = Centre(bag);
    input->BeginTouch(finger, at);
    Step(1);
    input->EndTouch(finger, at);
    Step(1);
  }
  /// A bag of the rain that is well inside the screen.
  eng::SceneObject* BagOnScreen(RainAnime& rain) {
    for (auto& b : rain.buttons) {
      eng::SceneObject* bag = b.get();
      if (!bag || bag->GetComponent<RainBag>()->tapped()) continue;
      eng::Vec2 c = Centre(bag);
      if (c.x > 100 && c.x < 1180 && c.y > 100 && c.y < 560) return bag;
    }
    return nullptr;
  }
  /// Waits for a bag on screen and touches it; false when none comes within `seconds`.
  bool CatchABag(RainAnime& rain, double seconds = 3) {
    eng::SceneObject* bag = nullptr;
    if (!StepUntil([&] { return (bag = BagOnScreen(rain)) != nullptr; }, seconds)) return false;
    TouchBag(bag);
    return true;
  }
  int RainBagsLeft() { return static_cast<int>(engine->FindObjectsOfType<RainBag>(true).size()); }
};

TEST_F(LuckyBagsTest, TappingTheBarFullAsksForTheVideoAndAWatchedVideoPaysOnePrize) {
  BagVideos(ScriptedHost::Answer::Succeed);
  FDPanel* p = Event<FDPanel>("Random props");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(engine->FindAllWithTag("FD").size(), 1u);
  EXPECT_GE(p->btnMax, 3);
  EXPECT_LE(p->btnMax, 7);
  ASSERT_TRUE(p->FdTypeObj[static_cast<size_t>(p->fdIndex)]->activeSelf()) << "the drawn prize object shows";
  EXPECT_EQ(p->fdContext->text, FDPanel::Instruction(p->fdIndex, Language::English));
  const int coins = Coins(), brawns = Brawns();
  bridge->ClearCalls();
  const int taps = TapFull(p);
  EXPECT_LE(taps, p->btnMax + 1) << "quick taps fill it";
  EXPECT_EQ(CountCalls("ADShowVideo", "Random props"), 1) << "the normal form, with its tag";
  EXPECT_EQ(CountCalls("onVibrateShort"), taps);
  ASSERT_TRUE(StepUntil([&] { return Gone("FDPanel"); }, 1.0)) << "the panel closes while the video plays";
  EXPECT_TRUE(engine->FindAllWithTag("FD").empty()) << "and takes its event object";
  TipsPanel* notice = WaitForNotice();
  ASSERT_NE(notice, nullptr);
  const int won = (Coins() - coins) + (Brawns() - brawns);
  EXPECT_TRUE((Coins() - coins == 100 || Coins() - coins == 200 || Coins() - coins == 300) ^
              (Brawns() - brawns >= 1 && Brawns() - brawns <= 3))
      << "one prize: coins " << Coins() - coins << ", brawns " << Brawns() - brawns;
  EXPECT_EQ(notice->countText->text, std::to_string(won));
  EXPECT_TRUE(Collect());
}

TEST_F(LuckyBagsTest, AFailedVideoPaysNothingAndTheEventIsOver) {
  BagVideos(ScriptedHost::Answer::Fail);
  FDPanel* p = Event<FDPanel>("Random props");
  ASSERT_NE(p, nullptr);
  TapFull(p);
  Advance(2);
  EXPECT_TRUE(Gone("FDPanel"));
  EXPECT_EQ(Notice(), nullptr);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Brawns(), 0);
}

TEST_F(LuckyBagsTest, TheBarLosesATapASecondButNeverGoesBelowNothing) {
  FDPanel* p = Event<FDPanel>("Random props");
  ASSERT_NE(p, nullptr);
  p->btnMax = 7;
  TapButton(p->openBtn);
  TapButton(p->openBtn);
  const float after = p->btnNum;
  EXPECT_GT(after, 1.8f);
  Advance(1.0);
  EXPECT_NEAR(p->btnNum, after - 1.0f, 0.15f);
  EXPECT_NEAR(p->fdSlider->value(), p->btnNum / 7.0f, 0.02f);
  Advance(3);
  EXPECT_EQ(p->btnNum, 0.0f);
  EXPECT_EQ(p->fdSlider->value(), 0.0f);
}

TEST_F(LuckyBagsTest, TheCloseButtonGrowsInAfterFiveSecondsOfRealTime) {
  FDPanel* p = Event<FDPanel>("Random props");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "the game is paused under the event";
  eng::SceneObject* close = p->closeBtn->gameObject();
  Advance(4.2);  // 40 frames went by opening it
  EXPECT_EQ(close->localScale().x, 0.0f);
  Advance(2.0);
  EXPECT_NEAR(close->localScale().x, 1.0f, 1e-3);
  TapButton(p->closeBtn);
  ASSERT_TRUE(StepUntil([&] { return Gone("FDPanel"); }, 1.0));
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_EQ(CountCalls("ADShowVideo"), 0);
}

// The panels once forced the time scale to 1 when they closed, so a bag that
// came over the pause panel left the game running under it.
struct PauseCase {
  const char* name;
  const char* type;
  bool throughTheVideo;
};

class LuckyBagsOverPause : public LuckyBagsTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(LuckyBagsOverPause, ABagOverThePausePanelLeavesTheGamePausedWhenItEnds) {
  const PauseCase& c = GetParam();
  BagVideos(ScriptedHost::Answer::Succeed);
  ui().ShowPanel<PausePanel>();
  Step(40);
  ASSERT_EQ(eng::Time::timeScale(), 0.0f);
  BasePanel* bag = ui().Show(c.type == std::string("Random props") ? "FDPanel" : "FDYPanel");
  ASSERT_NE(bag, nullptr);
  Step(40);
  if (auto* fd = dynamic_cast<FDPanel*>(bag)) {
    if (c.throughTheVideo) {
      TapFull(fd);
    } else {
      Advance(5.5);
      TapButton(fd->closeBtn);
    }
  } else if (auto* fdy = dynamic_cast<FDYPanel*>(bag)) {
    if (c.throughTheVideo) {
      TapButton(fdy->openBtn);
      RainAnime& rain = *fdy->rainAnime;
      const int taps = fdy->btnMax;
      for (int i = 0; i < taps; ++i) ASSERT_TRUE(CatchABag(rain)) << "bag " << i;
    } else {
      Advance(5.5);
      TapButton(fdy->closeBtn);
    }
  }
  ASSERT_TRUE(StepUntil([&] { return Gone("FDPanel") && Gone("FDYPanel"); }, 1.0));
  if (c.throughTheVideo) {
    ASSERT_TRUE(Collect());
  }
  EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "still paused under the pause panel";
  auto* pause = dynamic_cast<PausePanel*>(ui().Find("PausePanel"));
  ASSERT_NE(pause, nullptr);
  TapButton(pause->resumeBtn);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Events, LuckyBagsOverPause,
                         ::testing::Values(PauseCase{"BagClosed", "Random props", false},
                                           PauseCase{"BagOpened", "Random props", true},
                                           PauseCase{"RainClosed", "Lucky bag rain", false},
                                           PauseCase{"RainCaught", "Lucky bag rain", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuckyBagsTest, CatchingEnoughBagsAsksForTheVideoAndClearsTheRain) {
  BagVideos(ScriptedHost::Answer::Succeed);
  FDYPanel* p = Event<FDYPanel>("Lucky bag rain");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->OpenForm->activeSelf());
  EXPECT_FALSE(p->FDYForm->activeSelf());
  TapButton(p->formBtn);  // the big bag starts it too
  ASSERT_TRUE(p->FDYForm->activeInHierarchy());
  RainAnime& rain = *p->rainAnime;
  Advance(1.5);
  EXPECT_GE(rain.buttons.size(), 2u) << "a bag every 0.4 s";
  EXPECT_EQ(rain.timeText->text, "18");
  const int taps = p->btnMax;
  bridge->ClearCalls();
  for (int i = 0; i < taps - 1; ++i) ASSERT_TRUE(CatchABag(rain)) << "bag " << i;
  EXPECT_EQ(p->btnNum, taps - 1);
  EXPECT_EQ(p->countText->text, std::to_string(taps - 1) + "/" + std::to_string(taps));
  ASSERT_TRUE(CatchABag(rain));
  EXPECT_EQ(CountCalls("ADShowVideo", "Lucky bag rain"), 1);
  EXPECT_EQ(RainBagsLeft(), 0) << "no bag keeps falling";
  ASSERT_TRUE(StepUntil([&] { return Gone("FDYPanel"); }, 1.0));
  EXPECT_TRUE(engine->FindAllWithTag("FDY").empty());
  EXPECT_TRUE(Collect());
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(LuckyBagsTest, ClosingTheRainEarlyLeavesNoBagBehindAndALateTapCountsForNothing) {
  FDYPanel* p = Event<FDYPanel>("Lucky bag rain");
  ASSERT_NE(p, nullptr);
  TapButton(p->openBtn);
  RainAnime& rain = *p->rainAnime;
  Advance(5.5);
  ASSERT_FALSE(rain.buttons.empty());
  eng::Ref<RainBag> last = rain.buttons.back()->GetComponent<RainBag>();
  TapButton(p->closeBtn);
  EXPECT_EQ(RainBagsLeft(), 0);
  EXPECT_FALSE(rain.raining());
  // A tap that reaches the rain after the close (the bag was on its way out) changes nothing.
  const int caught = p->btnNum;
  Advance(0.2);
  if (RainAnime* r = p ? p->rainAnime.get() : nullptr) r->OnBagTapped(last.get());
  EXPECT_EQ(p ? p->btnNum : caught, caught);
  ASSERT_TRUE(StepUntil([&] { return Gone("FDYPanel"); }, 1.0));
  Advance(3);
  EXPECT_EQ(RainBagsLeft(), 0) << "no spawner outlived the panel";
  EXPECT_EQ(CountCalls("ADShowVideo"), 0);
}

TEST_F(LuckyBagsTest, TheRainEndsAfterTwentySecondsWithoutAPrize) {
  FDYPanel* p = Event<FDYPanel>("Lucky bag rain");
  ASSERT_NE(p, nullptr);
  TapButton(p->openBtn);
  Advance(19.5);
  EXPECT_FALSE(Gone("FDYPanel"));
  ASSERT_TRUE(StepUntil([&] { return Gone("FDYPanel"); }, 1.5)) << "20 one-second steps, then the close";
  EXPECT_EQ(RainBagsLeft(), 0);
  EXPECT_EQ(CountCalls("ADShowVideo"), 0);
  EXPECT_EQ(Coins() + Brawns(), 0);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(LuckyBagsTest, ThePrizeTableHasSixEquallyLikelyPrizes) {
  eng::Random::Seed(7);
  std::map<std::pair<int, int>, int> seen;
  for (int i = 0; i < 6000; ++i) {
    RewardPrize p = LuckyBagPanel::DrawPrize();
    ++seen[{p.kind, p.amount}];
  }
  const std::map<std::pair<int, int>, int> kinds = {{{RewardPrize::kCoins, 100}, 0}, {{RewardPrize::kCoins, 200}, 0},
                                                    {{RewardPrize::kCoins, 300}, 0}, {{RewardPrize::kBrawns, 1}, 0},
                                                    {{RewardPrize::kBrawns, 2}, 0}, {{RewardPrize::kBrawns, 3}, 0}};
  ASSERT_EQ(seen.size(), kinds.size());
  for (auto& [prize, n] : seen) {
    EXPECT_TRUE(kinds.count(prize)) << prize.first << " " << prize.second;
    EXPECT_NEAR(n, 1000, 150) << prize.first << " " << prize.second;
  }
}

TEST_F(LuckyBagsTest, ASecondEventWhileOneIsOpenKeepsWhatTheFirstFound) {
  FDPanel* p = Event<FDPanel>("Random props");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->heldTimeScale(), 1.0f);
  bridge->Post("callAcceptOperate", "Random props");
  Step(40);
  EXPECT_EQ(ui().Find("FDPanel"), p) << "the same panel";
  EXPECT_EQ(p->heldTimeScale(), 1.0f) << "not the 0 it set itself";
  EXPECT_EQ(engine->FindAllWithTag("FD").size(), 2u);
  Advance(5.5);
  TapButton(p->closeBtn);
  Step(40);
  EXPECT_TRUE(engine->FindAllWithTag("FD").empty());
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

// A bag that comes during the rain: the rain runs out under it and closes
// first, yet the game stays paused until the bag closes too, and then runs.
TEST_F(LuckyBagsTest, ABagOverTheRainKeepsTheGamePausedUntilBothHaveClosed) {
  FDYPanel* rain = Event<FDYPanel>("Lucky bag rain");
  ASSERT_NE(rain, nullptr);
  TapButton(rain->openBtn);
  Advance(2);
  FDPanel* bag = Event<FDPanel>("Random props");
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  ASSERT_TRUE(StepUntil([&] { return Gone("FDYPanel"); }, 20)) << "the rain runs out in real time";
  EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "the bag is still open over the game";
  TapButton(bag->closeBtn);
  ASSERT_TRUE(StepUntil([&] { return Gone("FDPanel"); }, 1.0));
  EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "what the rain found when it came";
}

}  // namespace
}  // namespace hc::test
