// The ambulance ride on its real scene, played through the touch path: the
// menu's entry point (and the host switching it off), driving with the stick
// through hearts and a puddle, a second finger on the jump button, and the
// two ways the ride ends (home button, hospital) with its hearts as coins.
#include "modes/AmbulanceRide.h"

#include "modes/RideDemo.h"
#include "modes/RideHeart.h"
#include "modes/RidePuddle.h"
#include "modes/RunPlayerController.h"
#include "shell/MainPanel.h"
#include "shell/ShellFixture.h"
#include "shell/UIManager.h"

namespace hc::test {
namespace {

using eng::Vec2;

class AmbulanceRideTest : public ShellFixture {
 public:
  void SetUp() override {
    ShellFixture::SetUp();
    UseGameScenes();
  }
  AmbulanceRide* Ride() {
    EXPECT_TRUE(engine->LoadSceneNow("AmbulanceScene"));
    Step(2);
    AmbulanceRide* ride = AmbulanceRide::current.get();
    EXPECT_NE(ride, nullptr);
    return ride;
  }
  /// A thumb on the steering stick's ring, pushed up to its rim and a little past.
  void Steer(int finger, Vec2 direction = {0, 1}) {
    eng::SceneObject* ring = RideDemoStick();
    ASSERT_NE(ring, nullptr);
    const Vec2 centre = Centre(ring);
    const float radius = ring->GetComponent<eng::RectTransform>()->sizeDelta().x / 2;
    input->BeginTouch(finger, centre);
    Step(1);
    input->MoveTouch(finger, centre + direction * (radius * 1.1f));
    Step(1);
  }
  RunPlayerController* Runner(AmbulanceRide* ride) { return ride->runner.get(); }
  float Z(AmbulanceRide* ride) { return Runner(ride)->transform()->position().z; }
};

TEST_F(AmbulanceRideTest, TheMenuEntryStartsTheRideAndTheHostCanSwitchItOff) {
  ScriptedHost::Script s;
  s.channel = "{}";  // a channel that names no entry points: all stay as the menu has them
  SetScript(s);
  ASSERT_TRUE(engine->LoadSceneNow("MenuScene"));
  Step(3);
  auto* menu = UIManager::instance().GetPanel<MainPanel>();
  ASSERT_NE(menu, nullptr);
  eng::SceneObject* entry = menu->sceneEntrance.back().get();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name(), "RideBtn");
  EXPECT_TRUE(entry->activeInHierarchy()) << "on by default on the desktop host's channel";
  Advance(1.5);  // the menu's opening
  TapObject(entry);
  Step(2);
  EXPECT_EQ(SceneName(), "AmbulanceScene");
  EXPECT_FALSE(UIManager::instance().GetPanel<MainPanel>() && menu->gameObject()->activeInHierarchy());

  Advance(2);  // the menu's screen finishes closing while the ride plays
  s.channel = R"({"entrance": "true_true_true_true_true_true_false"})";
  SetScript(s);
  ASSERT_TRUE(engine->LoadSceneNow("MenuScene"));
  Step(3);
  menu = UIManager::instance().GetPanel<MainPanel>();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->sceneEntrance.back()->activeSelf());
}

TEST_F(AmbulanceRideTest, DrivingUpTheMiddleLaneTakesItsHeartsAndSplashesThroughThePuddle) {
  AmbulanceRide* ride = Ride();
  EXPECT_TRUE(ride->hint->activeSelf());
  Steer(1);
  Advance(3.6);  // 7 units a second: past the four hearts of the middle lane (z 10 to 22)
  EXPECT_GT(Z(ride), 22);
  EXPECT_GE(ride->collected(), 4);
  EXPECT_EQ(ride->heartsText->text, std::to_string(ride->collected()));
  EXPECT_FALSE(ride->hint->activeSelf()) << "the hint goes once the ambulance moves";
  RidePuddle* first = ride->puddles.front().get();
  ASSERT_TRUE(StepUntil([&] { return Z(ride) > 34; }, 3));
  EXPECT_EQ(first->splashes, 1) << "driven through on the ground";
  EXPECT_EQ(first->jumps, 0);
  EXPECT_FALSE(ride->finished());
}

TEST_F(AmbulanceRideTest, ASecondFingerOnJumpHopsTheAmbulanceOverAPuddle) {
  AmbulanceRide* ride = Ride();
  RunPlayerController* r = Runner(ride);
  Steer(1);
  RidePuddle* first = ride->puddles.front().get();
  const float rim = first->transform()->position().z - first->radius;
  ASSERT_TRUE(StepUntil([&] { return Z(ride) > rim - 1.0f; }, 6));
  eng::SceneObject* jump = RideDemoJumpButton();
  ASSERT_NE(jump, nullptr);
  input->BeginTouch(2, Centre(jump));
  Step(3);
  input->EndTouch(2, Centre(jump));
  EXPECT_TRUE(r->CharInJump);
  ASSERT_TRUE(StepUntil([&] { return r->transform()->position().y > 0.8f; }, 0.5));
  ASSERT_TRUE(StepUntil([&] { return Z(ride) > first->transform()->position().z + first->radius + 1; }, 3));
  EXPECT_EQ(first->jumps, 1);
  EXPECT_EQ(first->splashes, 0);
  EXPECT_GT(Z(ride), rim) << "steering went on while the other finger jumped";
}

TEST_F(AmbulanceRideTest, WithAMouseOnTheStickTheSpaceBarJumps) {
  AmbulanceRide* ride = Ride();
  RunPlayerController* r = Runner(ride);
  eng::SceneObject* ring = RideDemoStick();
  ASSERT_NE(ring, nullptr);
  input->MoveMouse(Centre(ring));
  input->PressMouse();
  Step(1);
  input->MoveMouse(Centre(ring) + Vec2{0, 140});
  Step(30);
  EXPECT_GT(Z(ride), 1) << "the mouse steers";
  input->PressKey("space");
  Step(2);
  input->ReleaseKey("space");
  EXPECT_TRUE(r->CharInJump);
  input->ReleaseMouse();
  Step(1);
}

TEST_F(AmbulanceRideTest, TheHomeButtonEndsTheRideWithItsHeartsAsCoinsAndGoesBackToTheMenu) {
  AmbulanceRide* ride = Ride();
  const int before = BrawnManager::instance().Coins();
  Steer(1);
  Advance(3.0);
  input->EndTouch(1);
  Step(2);
  const int hearts = ride->collected();
  ASSERT_GT(hearts, 0);
  TapButton(ride->homeButton);
  EXPECT_TRUE(ride->finished());
  EXPECT_FALSE(ride->reachedHospital());
  EXPECT_EQ(BrawnManager::instance().Coins(), before + hearts * ride->coinsPerHeart);
  EXPECT_TRUE(ride->finishBanner->activeSelf());
  EXPECT_EQ(ride->finishText->text, "+" + std::to_string(hearts));
  TapButton(ride->homeButton);  // a second tap counts nothing twice
  EXPECT_EQ(BrawnManager::instance().Coins(), before + hearts);
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "LoadHomeScene"; }, 3));
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "MenuScene"; }, 8));
}

TEST_F(AmbulanceRideTest, ReachingTheHospitalGateEndsTheRideWithItsBanner) {
  AmbulanceRide* ride = Ride();
  RunPlayerController* r = Runner(ride);
  r->transform()->SetPosition({0, 0, ride->finishZ - 4});
  Steer(1);
  ASSERT_TRUE(StepUntil([&] { return ride->finished(); }, 2));
  EXPECT_TRUE(ride->reachedHospital());
  EXPECT_TRUE(RunPlayerController::DontMove) << "the ambulance stops for the banner";
  const float z = Z(ride);
  Advance(1);
  EXPECT_FLOAT_EQ(Z(ride), z);
  EXPECT_TRUE(StepUntil([&] { return SceneName() == "LoadHomeScene"; }, ride->endSeconds + 1));
}

}  // namespace
}  // namespace hc::test
