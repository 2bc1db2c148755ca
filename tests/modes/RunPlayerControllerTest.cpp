// The runner: steering by the "MoveBar" stick relative to the camera rig,
// at MoveSpeed however far the stick is pushed; jumping along its curve;
// falling off a ledge; following a slope; its models and MoveTo.
#include "modes/RunPlayerController.h"

#include "ModesFixture.h"

namespace hc::test {
namespace {

using eng::Vec2;
using eng::Vec3;

const Vec2 kStick{-300, -100};

class RunPlayerControllerTest : public ModesFixture {
 public:
  RunPlayerController* Runner(Vec3 feet, int models = 1) {
    Stick<eng::VariableJoystick>("MoveBar", kStick, "MoveBar");
    eng::SceneObject* o = Make("Runner");
    o->SetPosition(feet);
    auto* cc = o->AddComponent<eng::CharacterController>();
    cc->center = {0, 1, 0};
    auto* r = o->AddComponent<RunPlayerController>();
    r->JumpCurve = eng::AnimationCurve::Linear(0, 1, 1, -1);  // up, then down
    r->JumpHeigh = 4;
    r->JumpTime = 1;
    for (int i = 0; i < models; ++i) {
      eng::SceneObject* m = Make("Model" + std::to_string(i), o);
      AddJumpAnimator(m);
      r->_players.emplace_back(m);
    }
    Step(2);  // start-ups: it finds the stick, the rig and its models
    return r;
  }
  /// Fixed steps until `pred` or `seconds` pass.
  template <class P>
  bool Until(P pred, double seconds) { return StepUntil(pred, seconds); }
};

TEST_F(RunPlayerControllerTest, AFullDiagonalPushMovesAtMoveSpeedAlongTheRigsAxes) {
  Floor();
  struct Case {
    float rigYaw;
    Vec3 way;  // the rig's forward + right
  };
  for (Case c : {Case{0, Vec3{1, 0, 1}.Normalized()}, Case{90, Vec3{1, 0, -1}.Normalized()}}) {
    SCOPED_TRACE(c.rigYaw);
    rig->SetLocalEulerAngles({0, c.rigYaw, 0});
    RunPlayerController* r = Runner({0, 0, 0});
    Hold(1, kStick, {1.5f, 1.5f});  // far past the rim, up and to the right
    const Vec3 from = r->transform()->position();
    Advance(1.0);
    const Vec3 moved = r->transform()->position() - from;
    EXPECT_NEAR(moved.Length(), r->MoveSpeed, 0.25f) << "a diagonal is no faster than straight";
    EXPECT_GT(Vec3::Dot(moved.Normalized(), c.way), 0.999f);
    // It has turned to face where it goes.
    EXPECT_GT(Vec3::Dot(r->transform()->forward(), c.way), 0.99f);
    Lift(1);
    Advance(0.1);
    const Vec3 stopped = r->transform()->position();
    Advance(0.3);
    EXPECT_LT((r->transform()->position() - stopped).Length(), 1e-3f) << "a let-go stick stops it";
    engine->Destroy(r->gameObject());
    engine->Destroy(engine->Find("MoveBar"));
    Step(1);
  }
}

TEST_F(RunPlayerControllerTest, AJumpRisesAndFallsAlongItsCurveAndCannotBeDoubled) {
  Floor();
  RunPlayerController* r = Runner({0, 0, 0});
  Advance(0.1);
  ASSERT_TRUE(r->PlayerOnTheGrounded);
  eng::LogCapture log;
  r->ButtonJump();
  EXPECT_TRUE(r->CharInJump);
  Step(1);
  // The first step's vertical speed is the curve near its start, times JumpHeigh.
  EXPECT_NEAR(r->FullSpeed, r->JumpCurve.Evaluate(0.02f) * r->JumpHeigh, 0.05f);
  // Still within reach of the ground, a second press is a double jump: refused.
  ASSERT_TRUE(r->PlayerOnTheGrounded);
  r->ButtonJump();
  EXPECT_TRUE(log.Contains("在跳跃中，不能多段跳"));
  float peak = 0;
  for (int i = 0; i < 25; ++i, Step(1)) peak = std::max(peak, r->transform()->position().y);
  EXPECT_TRUE(r->CharInJump);
  r->ButtonJump();
  EXPECT_TRUE(log.Contains("在空中，不能跳跃"));
  for (int i = 0; i < 60; ++i, Step(1)) peak = std::max(peak, r->transform()->position().y);
  // Rising at 4 down to 0 over half a second: a peak of one unit.
  EXPECT_NEAR(peak, 1.0f, 0.08f);
  EXPECT_FALSE(r->CharInJump);
  EXPECT_NEAR(r->transform()->position().y, 0, 1e-2);
  EXPECT_TRUE(r->PlayerOnTheGrounded);
}

TEST_F(RunPlayerControllerTest, WalkingOffALedgeFallsByGravityAndRaisesTheJumpFlag) {
  Block("Ledge", {0, 2.5f, 0}, {4, 1, 4});  // top at y = 3; nothing below for a while
  Block("Deep", {0, -20.5f, 0}, {200, 1, 200});
  RunPlayerController* r = Runner({0, 3, 0});
  eng::Animator* anim = r->anim.get();
  ASSERT_NE(anim, nullptr);
  Advance(0.1);
  EXPECT_FALSE(anim->GetBool("Jump"));
  Hold(1, kStick, {0, 1});
  ASSERT_TRUE(Until([&] { return !r->PlayerOnTheGrounded; }, 2));
  // Half a second in the air: the vertical speed falls by half of Gravity (give or take one fixed step).
  const float before = r->FullSpeed;
  Advance(0.5);
  EXPECT_NEAR(before - r->FullSpeed, 0.5f * r->Gravity, r->Gravity * 0.021f);
  EXPECT_LT(r->transform()->position().y, 2.5f);
  EXPECT_TRUE(anim->GetBool("Jump"));
  eng::LogCapture log;
  r->ButtonJump();
  EXPECT_TRUE(log.Contains("在空中，不能跳跃"));
  EXPECT_FALSE(r->CharInJump);
}

TEST_F(RunPlayerControllerTest, OnASlopeEachStepFollowsTheSlopesPlane) {
  Block("Ramp", {0, 0.8f, 10}, {20, 2, 40}, {-10, 0, 0});  // rising toward +z, its top near 0 at z = 0
  RunPlayerController* r = Runner({0, 0.5f, 0});
  Advance(0.5);  // settles onto the ramp
  Hold(1, kStick, {0, 1});
  Advance(0.3);
  ASSERT_TRUE(r->PlayerOnTheGrounded);
  const Vec3 n = r->_hit.normal;
  EXPECT_LT(n.z, -0.1f) << "the ray found the slanted top";
  EXPECT_NEAR(Vec3::Dot(r->_moveMent, n), 0, 1e-4f);
  EXPECT_GT(r->_moveMent.y, 0) << "uphill";
  const float y0 = r->transform()->position().y;
  Advance(0.5);
  EXPECT_GT(r->transform()->position().y, y0 + 0.3f);
}

TEST_F(RunPlayerControllerTest, ItStartsOnModelZeroAndShowsAChosenModelAlone) {
  Floor();
  RunPlayerController* r = Runner({0, 0, 0}, 2);
  eng::SceneObject* m0 = r->_players[0].get();
  eng::SceneObject* m1 = r->_players[1].get();
  EXPECT_TRUE(m0->activeSelf());
  EXPECT_FALSE(m1->activeSelf());
  EXPECT_EQ(r->anim.get(), m0->GetComponent<eng::Animator>());
  EXPECT_TRUE(r->ChoosePlayerSkin(1));
  EXPECT_FALSE(m0->activeSelf());
  EXPECT_TRUE(m1->activeSelf());
  EXPECT_EQ(r->anim.get(), m1->GetComponent<eng::Animator>());
  eng::LogCapture log;
  EXPECT_FALSE(r->ChoosePlayerSkin(7));  // a vehicle the scene has no model for
  EXPECT_TRUE(m1->activeSelf());
  EXPECT_EQ(r->currentPlayerId, 1);
  EXPECT_TRUE(log.Contains("no model 7"));
}

TEST_F(RunPlayerControllerTest, MoveToPausesEveryRunnerAroundThePlacement) {
  Floor();
  RunPlayerController* r = Runner({0, 0, 0});
  Hold(1, kStick, {0, 1});
  r->StartRoutine(r->MoveTo({5, 0, 5}));
  EXPECT_TRUE(RunPlayerController::DontMove);
  const Vec3 held = r->transform()->position();
  Advance(0.05);
  EXPECT_EQ(r->transform()->position(), held) << "paused before the placement";
  Advance(0.1);
  EXPECT_NEAR((r->transform()->position() - Vec3{5, 0, 5}).Length(), 0, 1e-3f);
  Advance(0.1);
  EXPECT_FALSE(RunPlayerController::DontMove);
  Advance(0.2);
  EXPECT_GT(r->transform()->position().z, 5.5f) << "on its way again";
}

}  // namespace
}  // namespace hc::test
