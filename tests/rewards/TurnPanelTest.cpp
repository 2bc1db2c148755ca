// Prize wheel: every spin pays the sector the wheel comes to rest on (read
// from the angle and from the art under the pointer), coin spins and their
// price, the five-spin series by video, and a wheel closed during its video.
#include <cmath>
#include <set>

#include "engine/ui/Graphic.h"
#include "rewards/RewardsFixture.h"
#include "rewards/TurnPanel.h"
#include "shell/GetCoinsPanel.h"

namespace hc::test {
namespace {

// Spins the wheel through its own buttons and steps time by hand, then compares separate readings
// of one result: the resting angle, the prize art nearest the pointer and the stored balances. A
// spin is started by a tap or a video answer and is paid as the wheel stops. The buttons, and the
// next spin of a series, then wait until Collect takes the prize notice. So a test has to run the
// spin before it reads the angle, and collect before it spins again.
class TurnTest : public RewardsFixture {
 public:
  TurnPanel* OpenWheel() { return Open<TurnPanel>(); }
  /// Lets a spin run to its end (4 s) in coarse steps.
  void RunSpin() { Step(22, 0.2); }
  // SectorAt turns this angle back into a sector number, so as a result it counts only once the
  // wheel is at rest.
  float Angle(TurnPanel* p) { return p->turnTable->localEulerAngles().z; }
  /// The sector whose prize picture is nearest the pointer, as a player sees it.
  int SectorUnderPointer(TurnPanel* p) {
    eng::SceneObject* pointer = p->formTransForm->gameObject()->FindChild("Window/Pointer");
    eng::Vec2 tip = Centre(pointer);
    int best = 0;
    float bestDistance = 1e9f;
    // Sectors count from 1, like the scene names "Sector1" and up, so an index from 0 would look
    // up a missing child.
    for (int k = 1; k <= TurnPanel::kSectors; ++k) {
      eng::SceneObject* icon = p->turnTable->FindChild("Sector" + std::to_string(k) + "/Icon");
      eng::Vec2 at = Centre(icon);
      float d = std::hypot(at.x - tip.x, at.y - tip.y);
      // The comma keeps both updates under the one condition. On a tie the lower sector number
      // stays.
      if (d < bestDistance) bestDistance = d, best = k;
    }
    return best;
  }
  // A missing label gives an empty string, so the caller's comparison fails instead of the test
  // crashing.
  static std::string ShownAmount(TurnPanel* p, int sector) {
    eng::SceneObject* amount = p->turnTable->FindChild("Sector" + std::to_string(sector) + "/Amount");
    auto* t = amount ? amount->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "";
  }
};

TEST_F(TurnTest, EverySpinPaysTheSectorItStopsOn) {
  // A fixed seed repeats the same draws in each run, so the 60-spin limit is either always enough
  // or never.
  eng::Random::Seed(2024);
  TurnPanel* p = OpenWheel();
  std::set<int> seen;
  for (int spin = 0; spin < 60 && seen.size() < 7; ++spin) {
    // Exactly the price: the balance is 0 once the spin is paid, so afterwards Coins() holds the
    // prize alone. Brawns pile up over the loop and are compared as a difference.
    BrawnManager::instance().Coins(500);
    const int brawnsBefore = Brawns();
    TapButton(p->coinDrawBtn);
    RunSpin();
    const int sector = TurnPanel::SectorAt(Angle(p));
    ASSERT_EQ(sector, p->dwId) << "spin " << spin << ": the wheel rests on the drawn sector";
    ASSERT_EQ(SectorUnderPointer(p), sector) << "spin " << spin << ": the art under the pointer";
    const RewardPrize prize = TurnPanel::PrizeOf(sector);
    ASSERT_EQ(ShownAmount(p, sector), std::to_string(prize.amount));
    ASSERT_EQ(Coins(), prize.kind == RewardPrize::kCoins ? prize.amount : 0) << "spin " << spin;
    ASSERT_EQ(Brawns() - brawnsBefore, prize.kind == RewardPrize::kBrawns ? prize.amount : 0) << "spin " << spin;
    ASSERT_EQ(WaitForNotice()->countText->text, std::to_string(prize.amount));
    // Needed before the next pass, because the coin button does not react until the prize is
    // collected.
    ASSERT_TRUE(Collect());
    seen.insert(sector);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7})) << "sector 8 never comes up";
}

TEST_F(TurnTest, TheSpinPriceIsTakenOnlyWhenThereAreCoinsForIt) {
  // One coin below the price, the highest balance that must still be refused.
  BrawnManager::instance().Coins(499);
  TurnPanel* p = OpenWheel();
  EXPECT_EQ(p->price->text, "X500");
  TapButton(p->coinDrawBtn);
  Step(3);
  EXPECT_NE(ui().Find("GetCoinsPanel"), nullptr);
  EXPECT_EQ(Coins(), 499);
  EXPECT_FALSE(p->busy());
}

TEST_F(TurnTest, DuringASpinTheButtonsRestUntilThePrizeIsCollected) {
  BrawnManager::instance().Coins(500);
  TurnPanel* p = OpenWheel();
  TapButton(p->coinDrawBtn);
  EXPECT_EQ(store->GetInt("TestCoins", -1), 0) << "exactly 500: paid, none left";
  Step(30);
  for (auto* b : {p->adDrawBtn.get(), p->coinDrawBtn.get(), p->closeBtn.get()}) EXPECT_FALSE(b->IsInteractable());
  TapButton(p->closeBtn);
  EXPECT_NE(ui().Find("TurnPanel"), nullptr) << "the close button rests too";
  RunSpin();
  // The wheel has stopped but its notice is still open, so the buttons must not have come back
  // yet.
  for (auto* b : {p->adDrawBtn.get(), p->coinDrawBtn.get(), p->closeBtn.get()}) EXPECT_FALSE(b->IsInteractable());
  ASSERT_TRUE(Collect());
  for (auto* b : {p->adDrawBtn.get(), p->coinDrawBtn.get(), p->closeBtn.get()}) EXPECT_TRUE(b->IsInteractable());
  EXPECT_FALSE(p->Drawflag);
}

TEST_F(TurnTest, AVideoBuysFiveSpinsEachAfterThePreviousPrizeIsCollected) {
  VideosAnswer(true);
  TurnPanel* p = OpenWheel();
  TapButton(p->adDrawBtn);
  TapButton(p->adDrawBtn);  // ignored: a series is asked for or running
  Step(3);
  EXPECT_EQ(CountCalls("TestADShowVideo", "Draws"), 1);
  // The first spin is already turning, but prizes are added only as a spin stops, so these are the
  // totals before the series.
  int coins = Coins(), brawns = Brawns();
  for (int spin = 1; spin <= TurnPanel::kSeriesSpins; ++spin) {
    ASSERT_TRUE(p->isFiveDraw);
    RunSpin();
    const RewardPrize prize = TurnPanel::PrizeOf(p->dwId);
    (prize.kind == RewardPrize::kCoins ? coins : brawns) += prize.amount;
    EXPECT_EQ(Coins(), coins) << "spin " << spin << " is paid as it stops";
    EXPECT_EQ(Brawns(), brawns) << "spin " << spin;
    const float rest = Angle(p);
    // Leaves time in which a next spin started too early would move the wheel.
    Step(60);
    EXPECT_FLOAT_EQ(Angle(p), rest) << "no next spin before the prize is collected";
    ASSERT_TRUE(Collect()) << "spin " << spin;
  }
  // Runs for as long as a sixth spin would take, so a missing notice proves there was none.
  RunSpin();
  EXPECT_FALSE(Collect()) << "five spins, no sixth";
  EXPECT_FALSE(p->busy());
  EXPECT_FALSE(p->isFiveDraw);
  // A coin spin afterwards is a single spin.
  BrawnManager::instance().Coins(500);
  TapButton(p->coinDrawBtn);
  RunSpin();
  ASSERT_TRUE(Collect());
  // If the series state were left over, a second spin would follow here and leave a notice to
  // collect.
  RunSpin();
  EXPECT_FALSE(Collect());
}

TEST_F(TurnTest, AFailedVideoOnlySaysSo) {
  VideosAnswer(false);
  TurnPanel* p = OpenWheel();
  LanguageManager::mLanguage = Language::Chinese;
  TapButton(p->adDrawBtn);
  Step(3);
  EXPECT_EQ(CountCalls("ADShowAlert", "抽奖失败!"), 1);
  EXPECT_FALSE(p->busy());
}

// The host's answer is held until HostSaysWatched, which lets the panel close completely first.
// With no wheel left to turn, the five prizes are paid directly.
TEST_F(TurnTest, AWheelClosedDuringItsVideoStillPaysItsFiveSpinsOnce) {
  VideosWait();
  TurnPanel* p = OpenWheel();
  TapButton(p->adDrawBtn);
  ui().HidePanel<TurnPanel>();
  Advance(0.7);
  ASSERT_EQ(ui().Find("TurnPanel"), nullptr);
  // The five draws the answer makes, worked out from the same seed.
  eng::Random::Seed(99);
  int coins = 0, brawns = 0;
  for (int i = 0; i < TurnPanel::kSeriesSpins; ++i) {
    RewardPrize prize = TurnPanel::PrizeOf(TurnPanel::GetDwId());
    (prize.kind == RewardPrize::kCoins ? coins : brawns) += prize.amount;
  }
  const int brawnsBefore = Brawns();
  // Rewinds to the state the prediction started from. The totals agree only while the answer draws
  // through the same generator, with nothing else drawing before it.
  eng::Random::Seed(99);
  HostSaysWatched();
  // A repeated answer must pay nothing, or the balances would exceed the five predicted prizes.
  HostSaysWatched();
  Step(3);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Brawns() - brawnsBefore, brawns);
  // Keeps the two comparisons above from passing on zero against zero.
  EXPECT_GT(coins + brawns, 0);
}

TEST_F(TurnTest, TheMenusWheelEntryIsHiddenOnTheOppoChannels) {
  for (const char* channel : {"oppo", "vivo"}) {
    ScriptedHost::Script s;
    s.channel = std::string(R"({"channelName": ")") + channel + "\"}";
    // The channel has to be scripted before the menu opens, because the button's visibility
    // depends on it.
    SetScript(s);
    MainPanel* menu = ui().ShowPanel<MainPanel>();
    Step(5);
    EXPECT_EQ(menu->turnBtn->gameObject()->activeInHierarchy(), std::string(channel) != "oppo") << channel;
    ui().HidePanel<MainPanel>();
    Advance(0.7);
  }
}

}  // namespace
}  // namespace hc::test
