// Lucky draw: the weighted pick, the count in the store and the video that
// adds five, the highlight's three passes ending on the drawn box, and a
// draw that is paid even though the panel cannot be closed while it runs.
#include <array>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "rewards/DrawPanel.h"
#include "rewards/RewardsFixture.h"
#include "rewards/goLuckyDraw.h"

namespace hc::test {
namespace {

class DrawTest : public RewardsFixture {
 public:
  DrawPanel* OpenDraw() { return Open<DrawPanel>(); }
  bool Shown(const eng::Ref<eng::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
  /// Lets a run end (at most 4 s: 26 steps of 0.1 s).
  void RunToEnd(DrawPanel* p) {
    StepUntil([p] { return !p->goLuckyDraw->isRotate; }, 5);
  }
};

TEST_F(DrawTest, AFreshProfileOnlyOffersTheVideoWhichAddsFiveDraws) {
  VideosAnswer(true);
  DrawPanel* p = OpenDraw();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->numTxt->text, "X0");
  EXPECT_TRUE(Shown(p->getCountBtn));
  EXPECT_FALSE(p->drawBtn->interactable);
  TapButton(p->getCountBtn);
  Step(10);
  EXPECT_EQ(store->GetInt("DrovaniaLotteryDrawCount", 0), 5);
  EXPECT_EQ(p->numTxt->text, "X5");
  EXPECT_FALSE(Shown(p->getCountBtn));
  EXPECT_TRUE(p->drawBtn->interactable);
  EXPECT_EQ(CountCalls("ADShowAlert", "Successfully obtained 5 chances of winning the lottery!"), 1);
}

TEST_F(DrawTest, TheWeightsGiveEachBoxItsShare) {
  eng::Random::Seed(7);
  std::array<int, 8> hits{};
  const auto weights = goLuckyDraw::Weights();
  ASSERT_EQ(weights, (std::vector<int32_t>{30, 30, 26, 10, 1, 1, 1, 1}));
  for (int i = 0; i < 10000; ++i) ++hits[static_cast<size_t>(goLuckyDraw::RandomNum(weights, 100))];
  // A roll of 100 (no running sum exceeds it) falls back to box 0, whose own share ends at 29.
  const std::array<double, 8> expected = {30, 30, 26, 10, 1, 1, 1, 1};
  for (size_t b = 0; b < 8; ++b) EXPECT_NEAR(hits[b] / 100.0, expected[b], expected[b] > 5 ? 1.6 : 0.5) << "box " << b;
}

TEST_F(DrawTest, EachRunStartsWhereTheLastStoppedAndEndsOnTheDrawnBoxAfterThreePasses) {
  eng::Random::Seed(11);
  store->SetInt("DrovaniaLotteryDrawCount", 3);
  DrawPanel* p = OpenDraw();
  goLuckyDraw* board = p->goLuckyDraw.get();
  int32_t from = 0;
  for (int run = 0; run < 3; ++run) {
    const int coinsBefore = Coins(), brawnsBefore = Brawns();
    TapButton(p->drawBtn);
    ASSERT_TRUE(board->isRotate);
    RunToEnd(p);
    const int32_t id = board->index;
    EXPECT_EQ(board->frameAt(), id) << "run " << run;
    EXPECT_EQ(board->stepsOfLastRun(), (8 - from) + 16 + (id + 1)) << "run " << run;
    // The frame sits on the box (lowered a little), as a player sees it.
    eng::Vec3 frame = board->transparentBox->gameObject()->localPosition();
    eng::Vec3 box = board->boxList[static_cast<size_t>(id)]->gameObject()->localPosition();
    EXPECT_NEAR(frame.x, box.x, 0.5f);
    EXPECT_NEAR(frame.y, box.y - goLuckyDraw::kFrameDrop, 0.5f);
    EXPECT_TRUE(Coins() > coinsBefore || Brawns() > brawnsBefore || id >= 4) << "run " << run << " paid box " << id;
    ASSERT_TRUE(Collect());
    from = id;
  }
  EXPECT_EQ(store->GetInt("DrovaniaLotteryDrawCount", -1), 0);
  EXPECT_EQ(p->numTxt->text, "X0");
}

TEST_F(DrawTest, WhileTheFrameRunsThePanelCannotBeClosedAndTheDrawIsPaidAlready) {
  eng::Random::Seed(3);
  store->SetInt("DrovaniaLotteryDrawCount", 1);
  DrawPanel* p = OpenDraw();
  TapButton(p->drawBtn);
  ASSERT_TRUE(p->goLuckyDraw->isRotate);
  // Paid at the draw: a coin or brawn prize, or a vehicle's key.
  bool paid = Coins() > 0 || Brawns() > 10;
  for (const char* key : DrawPanel::kItemKeys) paid = paid || store->GetInt(key, 0) == 1;
  EXPECT_TRUE(paid);
  EXPECT_EQ(store->GetInt("DrovaniaLotteryDrawCount", -1), 0);
  Step(5);
  EXPECT_FALSE(p->closeBtn->interactable);
  TapButton(p->closeBtn);
  Step(30);
  EXPECT_NE(ui().Find("DrawPanel"), nullptr) << "the close button rests while the frame runs";
  // A second tap on draw during the run changes nothing.
  TapButton(p->drawBtn);
  EXPECT_EQ(store->GetInt("DrovaniaLotteryDrawCount", -1), 0);
  RunToEnd(p);
  EXPECT_TRUE(p->closeBtn->interactable);
  ASSERT_TRUE(Collect());
  TapButton(p->closeBtn);
  Step(40);
  EXPECT_EQ(ui().Find("DrawPanel"), nullptr);
}

}  // namespace
}  // namespace hc::test
