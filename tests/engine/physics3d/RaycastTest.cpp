// 3D raycasts: what a ray hits first, where and facing which way, within a
// length and a layer mask; rays from inside and triggers are not hits.
#include "engine/physics3d/Physics.h"

#include "engine/core/Layers.h"
#include "support/EngineFixture.h"

namespace hc::test {
namespace {

using eng::Vec3;

class RaycastTest : public EngineFixture {
 public:
  // Size is the collider's own and is given before any scale, so a test that scales the object
  // enlarges the box as well.
  eng::SceneObject* Box(const std::string& name, Vec3 centre, Vec3 size, Vec3 euler = {}) {
    eng::SceneObject* o = Make(name);
    o->SetPosition(centre);
    o->SetLocalEulerAngles(euler);
    o->AddComponent<eng::BoxCollider>()->size = size;
    return o;
  }
  // Compares the length of the difference, so the tolerance covers all three axes together.
  static bool Near(Vec3 a, Vec3 b, float tol = 1e-4f) { return (a - b).Length() <= tol; }
};

TEST_F(RaycastTest, TheNearestBoxIsHitWithItsPointNormalDistanceAndObject) {
  // Made before the nearer box, so returning the first collider created would fail the test.
  Box("Far", {0, 0, 10}, {2, 2, 2});
  eng::SceneObject* nearBox = Box("Near", {0, 0, 5}, {2, 2, 2});
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.transform(), nearBox);
  // The near box is 2 deep and centred at z = 5, so its front face is at z = 4. The shorter ray
  // below ends at 3.9, just before it.
  EXPECT_NEAR(hit.distance, 4, 1e-4);
  EXPECT_TRUE(Near(hit.point, {0, 0, 4}));
  EXPECT_TRUE(Near(hit.normal, {0, 0, -1}));
  // Beyond the ray's length nothing counts.
  EXPECT_FALSE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 3.9f));
}

TEST_F(RaycastTest, ATurnedAndScaledBoxIsHitOnItsSlantedFace) {
  eng::SceneObject* ramp = Box("Ramp", {0, 0, 0}, {1, 1, 1}, {0, 0, 45});
  ramp->SetLocalScale({4, 4, 4});  // a diamond: its corner 2 * sqrt(2) above the centre
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast({0.5f, 10, 0}, {0, -1, 0}, hit));
  // The upper right face runs along x + y = 2 * sqrt(2), about 2.83, so at x = 0.5 the ray meets
  // it at about 2.33.
  EXPECT_NEAR(hit.point.y, 2 * std::sqrt(2.0f) - 0.5f, 1e-3);
  // The normal has to come back with unit length in spite of the scale of 4.
  EXPECT_TRUE(Near(hit.normal, Vec3{1, 1, 0}.Normalized(), 1e-3f));
}

TEST_F(RaycastTest, RaysFromInsideTriggersAndMaskedLayersAreNotHits) {
  Box("Around", {0, 0, 0}, {4, 4, 4});
  eng::RaycastHit hit;
  EXPECT_FALSE(eng::Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));  // starts inside its only box

  Box("Trigger", {0, 0, 10}, {2, 2, 2})->GetComponent<eng::BoxCollider>()->isTrigger = true;
  eng::SceneObject* enemy = Box("Enemy", {0, 0, 20}, {2, 2, 2});
  // Stands between the trigger and the enemy but is created after the enemy, so distance and not
  // creation order must decide.
  eng::SceneObject* wall = Box("Wall", {0, 0, 15}, {2, 2, 2});
  // GetMask adds nothing for an unknown name, so the masked ray further down depends on this
  // succeeding.
  ASSERT_TRUE(eng::Layers::SetName(9, "TestTargets"));
  enemy->layer = 9;
  ASSERT_TRUE(eng::Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.transform(), wall);  // the trigger in front is passed through
  ASSERT_TRUE(eng::Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit, eng::Physics::kInfinity, eng::Layers::GetMask({"TestTargets"})));
  EXPECT_EQ(hit.transform(), enemy);  // the wall is on another layer
  wall->layer = 2;                    // "Ignore Raycast"
  // No mask is passed here, so it is the default one that leaves out layer 2 and lets the ray
  // through to the enemy.
  ASSERT_TRUE(eng::Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.transform(), enemy);
}

TEST_F(RaycastTest, APlaneIsSolidFromItsUpperSideOnlyAndWithinItsSize) {
  eng::SceneObject* ground = Make("Ground");
  ground->SetPosition({0, 1, 0});
  ground->AddComponent<eng::PlaneCollider>()->size = {4, 6};
  eng::RaycastHit hit;
  // The plane covers x from -2 to 2 and z from -3 to 3. A z of 2.5 is inside only if the second
  // size runs along z, so swapped axes would be noticed.
  ASSERT_TRUE(eng::Physics::Raycast({1, 5, 2.5f}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 4, 1e-4);
  EXPECT_TRUE(Near(hit.normal, {0, 1, 0}));
  EXPECT_FALSE(eng::Physics::Raycast({1, -5, 0}, {0, 1, 0}, hit));    // from below
  EXPECT_FALSE(eng::Physics::Raycast({2.5f, 5, 0}, {0, -1, 0}, hit));  // past its x edge
  EXPECT_FALSE(eng::Physics::Raycast({0, 5, 0}, {1, 0, 0}, hit));      // along it
}

TEST_F(RaycastTest, AZeroDirectionAndADisabledColliderHitNothing) {
  eng::SceneObject* b = Box("Box", {0, 0, 5}, {2, 2, 2});
  eng::RaycastHit hit;
  EXPECT_FALSE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
  b->GetComponent<eng::BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // Enabled again so that the next miss can only come from the inactive object.
  b->GetComponent<eng::BoxCollider>()->SetEnabled(true);
  b->SetActive(false);
  EXPECT_FALSE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST(LayersTest, NamesAreUniqueAndBadOnesAreRefused) {
  EXPECT_EQ(eng::Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(eng::Layers::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(eng::Layers::NameToLayer("nope"), -1);
  // Layers are bits of a mask, and 32 is one past the last bit of a 32-bit one.
  EXPECT_FALSE(eng::Layers::SetName(32, "Far"));
  EXPECT_FALSE(eng::Layers::SetName(12, ""));
  EXPECT_FALSE(eng::Layers::SetName(12, "Default"));  // taken by layer 0
  // Bits 0 and 5 give 1 + 32 = 33; the unknown name adds no bit.
  EXPECT_EQ(eng::Layers::GetMask({"Default", "UI", "nope"}), (1 << 0) | (1 << 5));
}

}  // namespace
}  // namespace hc::test
