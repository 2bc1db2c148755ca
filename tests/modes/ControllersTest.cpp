// The camera rig, the circling object, the aim probe, the first-person look
// and the keyboard walker (which runs while Shift is held and follows the
// ground only where its ray finds some).
#include "ModesFixture.h"
#include "engine/core/Layers.h"
#include "input/TouchButtonManager.h"
#include "input/VariableJoystickShoot.h"
#include "input/VariableJoystickWebGL.h"
#include "modes/CameraHandle.h"
#include "modes/FistPlayerController.h"
#include "modes/PlayerAutoshoot.h"
#include "modes/PlayerControl.h"
#include "modes/TargetRotate.h"

namespace hc::test {
namespace {

using eng::Vec2;
using eng::Vec3;

// Adds nothing to ModesFixture; it only gives these tests their suite name. The rig, pivot,
// raycaster and finger helpers come from the base.
class ControllersTest : public ModesFixture {};

TEST_F(ControllersTest, TheRigFollowsItsTargetTurnsWithTheStickAndKeepsItsPitchInBounds) {
  auto* stick = Stick<VariableJoystickShootWebGL>("ShootBar", {300, 0}, "ShootBar");
  auto* manager = Make("Manager")->AddComponent<TouchButtonManager>();
  // The manager gets its stick, raycaster and event system by hand before the first Step, so they
  // are in place when the start-ups run.
  manager->touchButtons.emplace_back(stick);
  manager->graphicRaycaster = raycaster;
  manager->eventSystem = engine->FindObjectOfType<eng::EventSystem>();
  eng::SceneObject* target = Make("Target");
  target->SetPosition({3, 0, 7});
  auto* h = rig->AddComponent<CameraHandle>();
  h->Pivot = pivot;
  h->currentTarget = target;
  Step(2);
  ASSERT_EQ(h->joystick.get(), stick);
  EXPECT_EQ(rig->position(), (Vec3{3, 0, 7}));

  Hold(1, {300, 0}, {0.5f, -1});  // right and down: the rig turns right and pitches up
  const float yaw0 = rig->eulerAngles().y;
  Step(10);
  // rotationSpeed is degrees per step at full deflection, so ten steps turn ten times Horizontal()
  // times that speed. Repeat360 keeps the difference right if the yaw passes 360.
  EXPECT_NEAR(eng::Repeat360(rig->eulerAngles().y - yaw0), 10 * stick->Horizontal() * h->rotationSpeed, 0.5f);
  // The bound is checked after every step, so even a single frame beyond 35 degrees fails.
  for (int i = 0; i < 120; ++i) {
    Step(1);
    ASSERT_LE(std::fabs(h->pivotClamp), 35.0f);
  }
  EXPECT_FLOAT_EQ(h->pivotClamp, 35);
  // The pitch sits on the pivot and the yaw on the rig, which keeps the two turns apart.
  EXPECT_NEAR(pivot->localEulerAngles().x, 35, 1e-3);
  target->SetPosition({-2, 1, 0});
  // One step is enough for the whole jump: the rig takes the target's position without smoothing.
  Step(1);
  EXPECT_EQ(rig->position(), (Vec3{-2, 1, 0}));
}

TEST_F(ControllersTest, ACirclingObjectKeepsItsDistanceAndGoesRoundAtItsSpeed) {
  eng::SceneObject* centre = Make("Centre");
  centre->SetPosition({1, 2, 3});
  eng::SceneObject* bird = Make("Bird");
  bird->SetPosition({1 + 4, 2, 3});  // 4 away, orbiting at 5
  auto* t = bird->AddComponent<TargetRotate>();
  t->target = centre;
  t->orbitSpeed = 90;
  t->faceTarget = true;
  for (int i = 0; i < 60; ++i) {
    Step(1);
    // The distance is 5 from the first step on, although the bird was placed 4 away: the
    // component's own radius wins over the starting position.
    ASSERT_NEAR((bird->position() - centre->position()).Length(), 5, 1e-4);
  }
  // A quarter turn in a second, clockwise seen from above: from +x to -z.
  Vec3 offset = (bird->position() - centre->position()) / 5;
  // The tolerance of 0.02 on the cosine accepts up to about 11 degrees either side of the quarter
  // turn.
  EXPECT_NEAR(offset.z, -1, 2e-2);
  EXPECT_GT(Vec3::Dot(bird->forward(), -offset), 0.999f) << "it looks at the centre";
  t->target = nullptr;
  eng::LogCapture log;
  Step(1);
  EXPECT_TRUE(log.Contains("Target not assigned!"));
}

TEST_F(ControllersTest, TheAimProbeSleepsUntilEnabledThenAimsAtEnemiesOnly) {
  eng::SceneObject* cam = engine->Find("Main Camera");
  // Cancels the fixture's camera offset of (0, 3, -6), so the view line runs from the origin along
  // +z through both blocks.
  cam->SetLocalPosition({0, 0, 0});
  Block("Wall", {0, 0, 5}, {4, 4, 1});  // in front of the enemy, but not an enemy
  eng::BoxCollider* enemy = Block("Enemy", {0, 0, 10}, {2, 2, 2});
  enemy->gameObject()->layer = eng::Layers::NameToLayer(PlayerAutoshoot::kEnemyLayer);
  ASSERT_GE(enemy->gameObject()->layer, 0);
  eng::LogCapture log;
  auto* probe = Make("Player")->AddComponent<PlayerAutoshoot>();
  EXPECT_FALSE(probe->isEnabled);
  EXPECT_TRUE(log.Contains("自动射击:False"));
  Step(3);
  EXPECT_EQ(probe->FireHitObject(), nullptr);
  // A probe that has not looked yet reports the zero vector; one that looked and missed reports
  // kNoTarget, as checked at the end.
  EXPECT_EQ(probe->FirePoint(), (Vec3{}));
  probe->isEnabled = true;
  Step(1);
  EXPECT_EQ(probe->FireHitObject(), enemy->gameObject());
  // The enemy is 2 deep and centred at z = 10, so its near face, where the ray lands, is at 9.
  EXPECT_NEAR((probe->FirePoint() - Vec3{0, 0, 9}).Length(), 0, 1e-3);
  EXPECT_TRUE(log.Contains("命中敌人Enemy"));
  enemy->gameObject()->SetActive(false);
  Step(1);
  EXPECT_EQ(probe->FireHitObject(), nullptr);
  EXPECT_EQ(probe->FirePoint(), PlayerAutoshoot::kNoTarget);
}

TEST_F(ControllersTest, TheLookControllerTurnsByTheStickEachFrameAndNeverRolls) {
  auto* look = Stick<VariableJoystickShoot>("LookBar", {300, 0}, "Untagged");
  eng::SceneObject* head = Make("Head");
  auto* f = head->AddComponent<FistPlayerController>();
  f->rotateSpeed = 2;
  Step(2);
  ASSERT_EQ(f->lookBar.get(), look);
  Hold(1, {300, 0}, {1, 0});
  EXPECT_TRUE(look->isShoot);
  const float yaw0 = head->eulerAngles().y;
  Step(10);
  // Full deflection at rotateSpeed 2 gives 2 degrees a frame, hence 20 in ten steps.
  EXPECT_NEAR(eng::Repeat360(head->eulerAngles().y - yaw0), 20, 0.5f);
  EXPECT_NEAR(head->eulerAngles().z, 0, 1e-3);
  Lift(1);
  EXPECT_FALSE(look->isShoot);
  // A big speed: each frame's pitch step is held to 35 degrees.
  f->rotateSpeed = 100;
  head->SetEulerAngles({0, 0, 0});
  // Hold steps once with the finger on the middle and once at the rim, so just one frame sees a
  // deflection; unclamped it would pitch by 100 degrees.
  Hold(2, {300, 0}, {0, 1});
  const float pitch = head->eulerAngles().x;
  // Maps the angle to -180..180 before taking its size: a pitch of 325 becomes 505, wraps to 145,
  // and ends as -35.
  EXPECT_NEAR(std::fabs(eng::Repeat360(pitch + 180) - 180), 35, 1.0f) << "one frame of stick, one 35-degree step";
}

class WalkerTest : public ModesFixture {
 public:
  // Puts a walker with its origin at `feet` and the controller's centre 1 above it. The speeds are
  // fixed at 4 and a run factor of 2, which the expected distances rely on.
  PlayerControl* Walker(Vec3 feet) {
    eng::SceneObject* o = Make("Walker");
    o->SetPosition(feet);
    auto* cc = o->AddComponent<eng::CharacterController>();
    cc->center = {0, 1, 0};
    auto* w = o->AddComponent<PlayerControl>();
    w->speed = 4;
    w->run = 2;
    Step(1);
    return w;
  }
  float Z(PlayerControl* w) { return w->transform()->position().z; }
};

TEST_F(WalkerTest, ItRunsForAsLongAsShiftIsHeldNotForOneFrame) {
  Floor();
  PlayerControl* w = Walker({0, 0, 0});
  input->PressKey("up");
  Advance(1.0);  // up to speed
  float z = Z(w);
  Advance(0.5);
  const float walked = Z(w) - z;
  EXPECT_NEAR(walked, 4 * 0.5f, 0.1f);
  input->PressKey("left shift");
  Step(2);
  z = Z(w);
  Advance(0.5);
  EXPECT_NEAR(Z(w) - z, 2 * walked, 0.15f) << "still running half a second later";
  // The run factor is applied to speed itself, once: 4 becomes 8 and stays 8 however long Shift is
  // held, then returns to 4 on release.
  EXPECT_FLOAT_EQ(w->speed, 8);
  input->ReleaseKey("left shift");
  Step(2);
  EXPECT_FLOAT_EQ(w->speed, 4);
}

TEST_F(WalkerTest, OffAnEdgeWithNothingBelowItKeepsItsHeightInsteadOfDroppingToZero) {
  Block("Ledge", {0, 2.5f, 0}, {6, 1, 6});  // top at 3, edge at z = 3; no floor anywhere
  PlayerControl* w = Walker({0, 3, 0});
  input->PressKey("up");
  Advance(1.5);  // the ray (2 ahead) is past the edge well before the walker is
  // Half a unit past the edge at z = 3, so the height check below is made over empty space.
  EXPECT_GT(Z(w), 3.5f);
  EXPECT_NEAR(w->transform()->position().y, 3, 1e-2) << "a miss is no reason to go to height 0";
  EXPECT_EQ(w->dirY, (Vec3{}));
}

TEST_F(WalkerTest, WhereTheRayHitsItFollowsTheGroundAhead) {
  Floor();
  Block("Step", {0, 0.1f, 6}, {6, 0.2f, 4});  // a low step ahead
  PlayerControl* w = Walker({0, 0, 0});
  input->PressKey("up");
  Advance(2.0);
  // The step covers z from 4 to 8 with its top at 0.2. At speed 4 the walker goes at most 8 in two
  // seconds, so it is still on the step when its height is read.
  EXPECT_GT(Z(w), 4.5f);
  EXPECT_NEAR(w->transform()->position().y, 0.2f, 2e-2);
}

}  // namespace
}  // namespace hc::test
