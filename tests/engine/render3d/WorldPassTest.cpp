// The perspective world pass on the software renderer: boxes lit face by
// face, back faces and what lies outside the view dropped, the nearer object
// drawn over the farther one whatever their order, sorting orders first,
// fog by distance, sprites turned to the camera, the parts of one model
// ordered by the planes between them.
#include "engine/render3d/WorldPass.h"

#include <cmath>

#include "../ui/CanvasTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render3d/BoxRenderer.h"
#include "engine/render3d/SceneLighting.h"
#include "engine/render3d/SortGroup.h"

namespace hc::test {
namespace {

using eng::Color;
using eng::Vec3;

class WorldPassTest : public CanvasFixture {
 public:
  void SetUp() override {
    CanvasFixture::SetUp();
    SetScreen(200, 150);
    eng::SceneObject* o = Make("Camera");
    o->SetTag("MainCamera");
    cam = o->AddComponent<eng::Camera>();
    cam->orthographic = false;
    cam->fieldOfView = 60;
    // Full light from the camera's side: every face it sees keeps its colour.
    lighting = Make("Lighting")->AddComponent<eng::SceneLighting>();
    lighting->direction = {0, 0, 1};
    lighting->ambient = 1;
  }
  eng::BoxRenderer* Box(const std::string& name, Vec3 centre, Vec3 size, Color c, int order = 0) {
    eng::SceneObject* o = Make(name);
    o->SetPosition(centre);
    auto* b = o->AddComponent<eng::BoxRenderer>();
    b->size = size;
    b->color = c;
    b->sortingOrder = order;
    return b;
  }
  void Draw() {
    t.renderer->BeginFrame();
    t.renderer->Clear({0, 0, 0, 1});
    eng::DrawWorld3D(*t.renderer, *cam);
  }
  SDL_Color Middle() const { return t.At(100, 75); }

  SoftwareTarget t{200, 150};
  eng::Camera* cam = nullptr;
  eng::SceneLighting* lighting = nullptr;
};

TEST_F(WorldPassTest, ABoxInFrontIsDrawnInItsColourAndOneBehindTheCameraIsDropped) {
  Box("Ahead", {0, 0, 5}, {1, 1, 1}, {1, 0, 0, 1});
  Box("Behind", {0, 0, -5}, {1, 1, 1}, {0, 1, 0, 1});
  Draw();
  EXPECT_TRUE(Near(Middle(), 255, 0, 0));
  EXPECT_TRUE(Near(t.At(5, 5), 0, 0, 0));
  const eng::WorldPassStats& s = eng::LastWorldPassStats();
  EXPECT_EQ(s.boxes, 1);
  EXPECT_EQ(s.faces, 1);  // seen straight on: only the face toward the camera
  EXPECT_EQ(s.culled, 1);
}

TEST_F(WorldPassTest, SeenFromACornerThreeFacesShowEachLitByTheLight) {
  cam->gameObject()->SetPosition({3, 3, -3});
  cam->gameObject()->LookAt({0, 0, 0});
  lighting->direction = Vec3{0, -1, 0};  // from straight above: the top bright, the sides at ambient
  lighting->ambient = 0.5f;
  Box("Cube", {0, 0, 0}, {2, 2, 2}, {1, 1, 1, 1});
  Draw();
  EXPECT_EQ(eng::LastWorldPassStats().faces, 3);
  int bright = t.CountInk(0, 0, 200, 150, {0, 0, 0, 255});
  EXPECT_GT(bright, 1000);
  // The top is white, the near sides half grey.
  EXPECT_TRUE(Near(t.At(100, 100), 255, 255, 255, 6));
  EXPECT_TRUE(Near(t.At(92, 55), 128, 128, 128, 6));
  EXPECT_TRUE(Near(t.At(108, 55), 128, 128, 128, 6));
}

TEST_F(WorldPassTest, TheNearerObjectCoversTheFartherOneInWhicheverOrderTheyCame) {
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst);
    eng::BoxRenderer* a = nullptr;
    eng::BoxRenderer* b = nullptr;
    auto nearBox = [&] { return Box("Near", {0, 0, 4}, {1, 1, 1}, {1, 0, 0, 1}); };
    auto farBox = [&] { return Box("Far", {0, 0, 8}, {4, 4, 1}, {0, 0, 1, 1}); };
    if (nearFirst) a = nearBox(), b = farBox();
    else a = farBox(), b = nearBox();
    Draw();
    EXPECT_TRUE(Near(Middle(), 255, 0, 0));
    EXPECT_TRUE(Near(t.At(100, 100), 0, 0, 255));  // the far box shows around the near one
    engine->Destroy(a->gameObject());
    engine->Destroy(b->gameObject());
    Step(1);
  }
}

TEST_F(WorldPassTest, ALowerSortingOrderIsDrawnFirstEvenWhenNearer) {
  Box("Ground", {0, 0, 3}, {1, 1, 1}, {0, 1, 0, 1}, -10);
  Box("Wall", {0, 0, 8}, {6, 6, 1}, {1, 0, 0, 1});
  Draw();
  EXPECT_TRUE(Near(Middle(), 255, 0, 0));
}

TEST_F(WorldPassTest, FogBlendsFarColoursTowardTheFogColour) {
  lighting->fogColor = {0, 0, 1, 1};
  lighting->fogStart = 10;
  lighting->fogEnd = 30;
  Box("Near", {-2, 0, 5}, {1, 1, 1}, {1, 0, 0, 1});
  Box("Far", {2, 0, 30}, {4, 4, 0.1f}, {1, 0, 0, 1});
  Box("Middle", {0, 0, 20}, {2, 2, 0.1f}, {1, 0, 0, 1});
  Draw();
  EXPECT_TRUE(Near(t.At(48, 75), 255, 0, 0, 6));          // inside fogStart
  EXPECT_TRUE(Near(Middle(), 128, 0, 127, 8));            // half way
  SDL_Color far = t.At(100 + 11, 75);
  EXPECT_LT(far.r, 20);
  EXPECT_GT(far.b, 230);
}

TEST_F(WorldPassTest, AnUprightSpriteFacesTheCameraWhereverItLooksFrom) {
  auto sprite = eng::Sprite::Solid(100, 100, {1, 1, 0, 1});
  eng::SceneObject* o = Make("Tree");
  o->SetPosition({0, 0, 0});
  o->SetLocalEulerAngles({0, 90, 0});  // edge-on to the camera when drawn flat
  auto* sr = o->AddComponent<eng::SpriteRenderer>();
  sr->sprite = eng::AssetRef<eng::Sprite>(sprite);
  cam->gameObject()->SetPosition({0, 0, -4});
  Draw();
  EXPECT_LT(t.CountInk(0, 0, 200, 150, {0, 0, 0, 255}), 10);
  sr->billboard = eng::SpriteRenderer::Billboard::Upright;
  Draw();
  EXPECT_GT(t.CountInk(0, 0, 200, 150, {0, 0, 0, 255}), 1000);
  EXPECT_TRUE(Near(Middle(), 255, 255, 0));
}

TEST_F(WorldPassTest, AGroundReachingBehindTheCameraIsClippedNotSmeared) {
  cam->gameObject()->SetPosition({0, 2, 0});
  Box("Ground", {0, -0.5f, 0}, {40, 1, 200}, {0, 1, 0, 1});
  Draw();
  // Below the horizon green, above it the clear colour.
  EXPECT_TRUE(Near(t.At(100, 10), 0, 255, 0));
  EXPECT_TRUE(Near(t.At(100, 140), 0, 0, 0));
}

TEST_F(WorldPassTest, AModelsPartsAreOrderedByThePlaneBetweenThemNotByTheirMiddles) {
  // A long wall to the right of the camera and a small box against its far
  // side, near the camera's end: the box's middle is much the nearer, yet
  // the wall hides it. Seen from beyond the wall, the box is in front.
  eng::SceneObject* model = Make("Model");
  eng::BoxRenderer* wall = Box("Wall", {1, 0, 10}, {0.2f, 4, 16}, {1, 0, 0, 1});
  eng::BoxRenderer* block = Box("Block", {1.4f, 0, 4}, {0.6f, 0.6f, 0.6f}, {0, 1, 0, 1});
  wall->gameObject()->SetParent(model);
  block->gameObject()->SetParent(model);
  const int blockX = 100 + static_cast<int>(1.4f / 4 * 75 / std::tan(30 * eng::kDeg2Rad));  // the block's middle, on screen
  Draw();
  EXPECT_TRUE(Near(t.At(blockX, 75), 0, 255, 0)) << "without a group the nearer middle is drawn last";
  model->AddComponent<eng::SortGroup>();
  Draw();
  EXPECT_TRUE(Near(t.At(blockX, 75), 255, 0, 0));
  cam->gameObject()->SetPosition({3, 0, 0});
  Draw();
  EXPECT_TRUE(Near(t.At(100 - static_cast<int>(1.6f / 4 * 75 / std::tan(30 * eng::kDeg2Rad)), 75), 0, 255, 0));
  EXPECT_EQ(eng::LastWorldPassStats().boxes, 2);
}

}  // namespace
}  // namespace hc::test
