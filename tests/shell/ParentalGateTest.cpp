// The grown-up check before rewarded videos: held for three seconds it lets
// the request through, let go early or closed it never does; headless runs
// skip it.
#include "engine/platform/Application.h"
#include "shell/GetCoinsPanel.h"
#include "shell/HoldToConfirm.h"
#include "shell/ParentalGatePanel.h"
#include "shell/ShellFixture.h"
#include "shell/UIManager.h"

namespace hc::test {
namespace {

// Checks that a rewarded video reaches the host only once the gate has been passed. SetUp forces
// the gate on, since in Auto mode a headless run would skip it. A request opens the panel, Hold
// presses its button for a given time, and the counted TestADShowVideo calls show whether the
// request went through.
class ParentalGateTest : public ShellFixture {
 public:
  void SetUp() override {
    ShellFixture::SetUp();
    ParentalGate::SetMode(ParentalGate::Mode::Always);
  }
  ParentalGatePanel* Gate() { return dynamic_cast<ParentalGatePanel*>(UIManager::instance().Find("ParentalGatePanel")); }
  void Hold(double seconds) {
    // The gate must be open here. Its button's position is taken once, before the touch, because a
    // hold that is long enough closes the gate and the release must not look it up again.
    eng::Vec2 at = Centre(Gate()->holdBtn->gameObject());
    input->BeginTouch(7, at);
    Advance(seconds);
    input->EndTouch(7, at);
    Step(2);
  }
};

TEST_F(ParentalGateTest, TheVideoIsRequestedOnlyAfterAGrownUpHoldsTheButtonForThreeSeconds) {
  VideosAnswer(true);
  auto* coins = UIManager::instance().ShowPanel<GetCoinsPanel>();
  Step(30);
  TapButton(coins->freeBtn);
  ASSERT_NE(Gate(), nullptr);
  Step(30);
  EXPECT_EQ(CountCalls("TestADShowVideo"), 0);

  Hold(2.0);
  EXPECT_EQ(CountCalls("TestADShowVideo"), 0) << "let go too early";
  EXPECT_EQ(Gate()->holdBtn->held(), 0.0f) << "and it starts over";

  // The earlier two seconds do not count: 2.0 + 3.1 would be enough, but so is 3.1 alone, just
  // over the limit. The video then answers true and pays 2000 coins.
  Hold(3.1);
  EXPECT_EQ(CountCalls("TestADShowVideo", "Coins"), 1);
  Step(3);
  EXPECT_EQ(store->GetInt("TestCoins", -1), 2000);
  Step(40);
  EXPECT_EQ(Gate(), nullptr);
}

TEST_F(ParentalGateTest, ClosingTheCheckRequestsNothing) {
  bool answered = false;
  RequestRewardedVideo("Coins", [&](bool) { answered = true; });
  ASSERT_NE(Gate(), nullptr);
  Step(30);
  TapButton(Gate()->closeBtn);
  Advance(1.0);
  EXPECT_EQ(CountCalls("TestADShowVideo"), 0);
  EXPECT_FALSE(answered);
  EXPECT_EQ(Gate(), nullptr);
}

TEST_F(ParentalGateTest, HeadlessRunsGoStraightToTheHost) {
  ParentalGate::SetMode(ParentalGate::Mode::Auto);
  bool wasHeadless = eng::Application::isHeadless();
  eng::Application::SetHeadless(true);
  RequestRewardedVideo("Coins", nullptr);
  EXPECT_EQ(Gate(), nullptr);
  EXPECT_EQ(CountCalls("TestADShowVideo", "Coins"), 1);
  // In Auto mode the answer follows the headless flag: true skips the gate, false requires it. The
  // flag belongs to the whole process, so the saved value is put back afterwards.
  eng::Application::SetHeadless(false);
  EXPECT_TRUE(ParentalGate::Required()) << "a window asks for the check";
  eng::Application::SetHeadless(wasHeadless);
}

}  // namespace
}  // namespace hc::test
