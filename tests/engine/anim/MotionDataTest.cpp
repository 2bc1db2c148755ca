// Scene documents that use the motion components: an animator whose
// controller and clip are files under the data folder, and trigger colliders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/anim/MotionModule.h"
#include "engine/assets/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

namespace hc::test {
namespace {

// Gives every test a data folder of its own on disk and points the resource loader at it, putting
// the former folder back afterwards.
class MotionDataTest : public EngineFixture {
 public:
  std::filesystem::path dir;
  std::string oldData;
  void SetUp() override {
    EngineFixture::SetUp();
    eng::AddMotionSystems(*engine);
    // The process id keeps test processes running side by side out of each other's files.
    dir = std::filesystem::temp_directory_path() / ("hc_motion_" + std::to_string(::getpid()));
    // Write creates no folders, so test files can only go into the ones made here.
    std::filesystem::create_directories(dir / "Animations" / "Lid");
    oldData = eng::Resources::DataDir();
    eng::Resources::SetDataDir(dir.string());
    // Resources cached by an earlier test could otherwise answer for the same names in the new
    // folder.
    eng::Resources::ClearCache();
  }
  void TearDown() override {
    eng::Resources::ClearCache();
    eng::Resources::SetDataDir(oldData);
    std::filesystem::remove_all(dir);
    EngineFixture::TearDown();
  }
  // The temporary stream closes at the end of the statement, so the text is on file before
  // anything loads it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  // Returns the errors instead of checking them, because one test loads a scene whose controllers
  // are meant to fail.
  std::vector<std::string> Load(const std::string& text) {
    eng::LoadContext ctx;
    ctx.file = "test.scene.json";
    std::vector<std::unique_ptr<eng::SceneObject>> roots;
    eng::SceneLoader::BuildSceneText(text, ctx, roots);
    engine->AddToScene(std::move(roots));
    return ctx.errors;
  }
};

TEST_F(MotionDataTest, AnimatorAndCollidersComeFromSceneData) {
  // Data refers to files without their endings: the clip "Animations/Lid/Open" is this file, and
  // the controller "Animations/Lid" is the next one.
  Write("Animations/Lid/Open.clip.json", R"({"tracks": [{"path": "Lid", "property": "position.y", "keys": [[0, 0], [0.5, 5]]}]})");
  Write("Animations/Lid.controller.json", R"({"defaultState": "Open", "states": [{"name": "Open", "clip": "Animations/Lid/Open"}]})");
  auto errors = Load(R"({"objects": [
    {"name": "Box", "components": [{"type": "Animator", "controller": "Animations/Lid", "speed": 2}],
     "children": [{"name": "Lid"}]},
    {"name": "Tool", "position": [10, 0],
     "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                    {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2], "offset": [-10, 0]}]},
    {"name": "Spot", "components": [{"type": "CircleCollider2D", "radius": 0.5}]},
    {"name": "Off", "components": [{"type": "PolygonCollider2D", "enabled": false, "points": [[0, 0], [1, 0], [0, 1]]}]}
  ]})");
  ASSERT_TRUE(errors.empty()) << errors.front();
  auto* anim = engine->Find("Box")->GetComponent<eng::Animator>();
  ASSERT_NE(anim, nullptr);
  Step(6);  // 0.1 s at double speed
  EXPECT_TRUE(anim->IsInState("Open"));
  // 0.1 s at speed 2 is 0.2 s of a 0.5 s clip that rises to 5, hence 2. Checked before the next
  // step moves the lid on.
  EXPECT_NEAR(engine->Find("Box/Lid")->localPosition().y, 2, 0.01f);

  Step(1, 0.02);
  auto* physics = engine->GetSystem<eng::PhysicsSystem>();
  EXPECT_EQ(physics->colliderCount(), 2u);  // the disabled polygon takes no part
  // The tool stands at x = 10 and its offset of -10 centres the 2 by 2 box on 0, covering -1 to 1,
  // where the circle of radius 0.5 lies. Were the offset ignored, the box would cover 9 to 11 and
  // touch nothing.
  EXPECT_EQ(physics->contactCount(), 1u);   // the tool's box sits back over the spot by its offset
  EXPECT_TRUE(engine->Find("Tool")->GetComponent<eng::BoxCollider2D>()->IsTouching(*engine->Find("Spot")->GetComponent<eng::Collider2D>()));
}

TEST_F(MotionDataTest, MissingOrBrokenControllerFilesAreLoggedOnce) {
  Write("Animations/Broken.controller.json", "{ nope");
  // Has to exist before the scene loads to catch messages written during loading.
  eng::LogCapture log;
  Load(R"({"objects": [
    {"name": "A", "components": [{"type": "Animator", "controller": "Animations/Missing"}]},
    {"name": "B", "components": [{"type": "Animator", "controller": "Animations/Broken"}]}
  ]})");
  // Several frames pass and Play is called after them, so a load tried again on either occasion
  // would log a second time.
  Advance(0.2);
  auto* b = engine->Find("B")->GetComponent<eng::Animator>();
  b->Play("Anything");
  EXPECT_FALSE(b->IsInState("Anything"));
  EXPECT_TRUE(log.Contains("Animations/Missing"));
  EXPECT_TRUE(log.Contains("Broken.controller.json: not a JSON object"));
  EXPECT_TRUE(log.Contains("controller \"Animations/Broken\" could not be loaded"));
  const std::string& text = log.text();
  size_t once = text.find("\"Animations/Broken\" could not be loaded");
  // Searches on from just past the first hit; finding nothing proves the message appears once.
  // That it appears at all is checked above.
  EXPECT_EQ(text.find("\"Animations/Broken\" could not be loaded", once + 1), std::string::npos) << text;
}

TEST_F(MotionDataTest, ValidationParsesEveryControllerAndClip) {
  Write("Animations/Lid/Open.clip.json", R"({"tracks": [{"path": "Lid", "property": "position.y", "keys": [[0, 0], [0.5, 5]]}]})");
  Write("Animations/Lid.controller.json", R"({"states": [{"name": "Open", "clip": "Animations/Lid/Open"}]})");
  EXPECT_TRUE(eng::ValidateMotionData().empty());
  // No controller names this clip, so it is reported only if validation goes through the files
  // themselves and not just through references.
  Write("Animations/Lid/Shut.clip.json", R"({"tracks": [{"path": "Lid", "property": "position.q", "keys": [[0, 0]]}]})");
  Write("Animations/Other.controller.json", R"({"states": [{"name": "A"}], "defaultState": "B"})");
  auto problems = eng::ValidateMotionData();
  // Stops the test on a wrong count, as both entries are indexed next. Exactly two also means the
  // good clip and controller still raise nothing.
  ASSERT_EQ(problems.size(), 2u);
  std::string all = problems[0] + "\n" + problems[1];
  EXPECT_NE(all.find("Shut.clip.json: track 0: unknown property \"position.q\""), std::string::npos) << all;
  EXPECT_NE(all.find("Other.controller.json: defaultState names no state"), std::string::npos) << all;
}

}  // namespace
}  // namespace hc::test
