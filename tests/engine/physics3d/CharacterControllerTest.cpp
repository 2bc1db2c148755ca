// The character controller among box and plane colliders: standing on the
// ground, climbing steps no higher than stepOffset, being stopped by walls
// and ledges, and walking off an edge into the air.
#include "engine/physics3d/CharacterController.h"

#include <limits>

#include "engine/physics3d/Collider.h"
#include "support/EngineFixture.h"

namespace hc::test {
namespace {

using eng::CollisionFlags;
using eng::Vec3;

class CharacterControllerTest : public EngineFixture {
 public:
  /// A box whose top is at `top`, centred at (x, z) with this size.
  eng::BoxCollider* Block(const std::string& name, Vec3 centre, Vec3 size) {
    eng::SceneObject* o = Make(name);
    o->SetPosition(centre);
    auto* b = o->AddComponent<eng::BoxCollider>();
    b->size = size;
    return b;
  }
  /// A floor 20 x 20 with its top at y = 0.
  void Floor() { Block("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
  /// A capsule 2 high, radius 0.5, its feet at `feet`.
  eng::CharacterController* Character(Vec3 feet) {
    eng::SceneObject* o = Make("Character");
    o->SetPosition(feet);
    auto* cc = o->AddComponent<eng::CharacterController>();
    cc->center = {0, 1, 0};
    return cc;
  }
  /// Moves in `steps` equal parts, as a fixed-step mover would.
  CollisionFlags MoveBy(eng::CharacterController* cc, Vec3 total, int steps) {
    CollisionFlags f = CollisionFlags::None;
    for (int i = 0; i < steps; ++i) f = cc->Move(total / static_cast<float>(steps));
    return f;
  }
  static float Y(eng::CharacterController* cc) { return cc->gameObject()->position().y; }
};

TEST_F(CharacterControllerTest, FallsOntoTheGroundAndRestsThereGrounded) {
  Floor();
  auto* cc = Character({0, 1.5f, 0});
  for (int i = 0; i < 40; ++i) cc->Move({0, -0.1f, 0});
  EXPECT_NEAR(Y(cc), 0, 1e-3);
  EXPECT_TRUE(cc->isGrounded());
  // Standing still, it stays grounded without pressing down.
  cc->Move({0.002f, 0, 0});
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Y(cc), 0, 1e-3);
}

TEST_F(CharacterControllerTest, RestsOnAPlaneUntilItWalksOffThePlane) {
  eng::SceneObject* p = Make("Plane");
  p->AddComponent<eng::PlaneCollider>()->size = {20, 20};
  auto* cc = Character({0, 1, 0});
  for (int i = 0; i < 20; ++i) cc->Move({0, -0.1f, 0});
  EXPECT_NEAR(Y(cc), 0, 1e-3);
  EXPECT_TRUE(cc->isGrounded());
  // Off the plane's edge nothing holds it.
  MoveBy(cc, {12, 0, 0}, 60);
  for (int i = 0; i < 5; ++i) cc->Move({0, -0.1f, 0});
  EXPECT_LT(Y(cc), -0.4f);
}

TEST_F(CharacterControllerTest, ClimbsAStepUpToStepOffsetAndStopsAtAHigherOne) {
  struct Case {
    float height;
    bool climbs;
  };
  for (Case c : {Case{0.2f, true}, Case{0.3f, true}, Case{0.45f, false}, Case{1.0f, false}}) {
    SCOPED_TRACE(c.height);
    engine.reset();  // a fresh world for each height
    engine = std::make_unique<eng::Engine>();
    Floor();
    Block("Step", {3, c.height / 2, 0}, {2, c.height, 4});
    auto* cc = Character({0, 0, 0});
    cc->Move({0, -0.05f, 0});  // settle, so it knows it stands
    MoveBy(cc, {3, 0, 0}, 30);
    const Vec3 at = cc->gameObject()->position();
    if (c.climbs) {
      EXPECT_NEAR(at.y, c.height, 2e-3);
      EXPECT_NEAR(at.x, 3, 1e-2);  // climbing costs no way forward
      EXPECT_TRUE(cc->isGrounded());
    } else {
      EXPECT_NEAR(at.y, 0, 2e-3);
      EXPECT_NEAR(at.x, 2 - 0.5f, 1e-2);  // against the step's face
      EXPECT_TRUE(eng::Any(cc->collisionFlags(), CollisionFlags::Sides));
    }
  }
}

TEST_F(CharacterControllerTest, AWallStopsTheMoveIntoItAndLetsItSlideAlong) {
  Floor();
  Block("Wall", {0, 2, 3}, {10, 4, 1});
  auto* cc = Character({0, 0, 0});
  cc->Move({0, -0.05f, 0});
  auto f = MoveBy(cc, {2, 0, 5}, 20);  // diagonally into the wall
  const Vec3 at = cc->gameObject()->position();
  EXPECT_NEAR(at.z, 2.5f - 0.5f, 1e-2);  // its face, less the radius
  EXPECT_NEAR(at.x, 2, 1e-2);            // the part along the wall went through
  EXPECT_NEAR(at.y, 0, 2e-3);
  EXPECT_TRUE(eng::Any(f, CollisionFlags::Sides));
}

TEST_F(CharacterControllerTest, WalkingOffAnEdgeLeavesItInTheAirWithoutSnappingDown) {
  Block("Ledge", {0, 1.5f, 0}, {4, 1, 4});  // top at y = 2, edge at x = 2
  Floor();
  auto* cc = Character({0, 2, 0});
  cc->Move({0, -0.05f, 0});
  ASSERT_TRUE(cc->isGrounded());
  MoveBy(cc, {3, 0, 0}, 30);  // past the edge (and the capsule's radius)
  EXPECT_NEAR(Y(cc), 2, 2e-3);
  EXPECT_FALSE(cc->isGrounded());
  // Only falling takes it down, onto the floor below.
  for (int i = 0; i < 40; ++i) cc->Move({0, -0.1f, 0});
  EXPECT_NEAR(Y(cc), 0, 1e-3);
  EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, TriggersAndItsOwnCollidersDoNotBlockIt) {
  Floor();
  Block("Trigger", {2, 1, 0}, {1, 2, 4})->isTrigger = true;
  auto* cc = Character({0, 0, 0});
  eng::SceneObject* child = Make("Bumper", cc->gameObject());
  child->AddComponent<eng::BoxCollider>()->size = {2, 2, 2};
  cc->Move({0, -0.05f, 0});
  MoveBy(cc, {4, 0, 0}, 20);
  EXPECT_NEAR(cc->gameObject()->position().x, 4, 1e-2);
}

TEST_F(CharacterControllerTest, AMoveThatIsNotANumberIsRefusedAndNothingMoves) {
  Floor();
  auto* cc = Character({0, 0, 0});
  cc->Move({0, -0.05f, 0});
  eng::LogCapture log;
  cc->Move({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  cc->Move({std::numeric_limits<float>::infinity(), 0, 0});
  EXPECT_LT(cc->gameObject()->position().Length(), 1e-4f);
  EXPECT_TRUE(log.Contains("not a finite vector"));
}

}  // namespace
}  // namespace hc::test
