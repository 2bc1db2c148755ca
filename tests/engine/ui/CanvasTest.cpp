// Canvas: scaling with the screen, draw order across and inside canvases,
// canvas groups and masks in raycasts, and screen <-> canvas conversions.
#include "engine/ui/Canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "engine/render/Camera.h"

namespace hc::test {
namespace {

using eng::Vec2;
using eng::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CanvasTest : public CanvasFixture {};

TEST_F(CanvasTest, ScalerMatchesWidthOrHeightOnALogScale) {
  struct Case {
    int w, h;
    const char* mode;
    float match;
    float scale;
  };
  const Case cases[] = {
      {1280, 720, "MatchWidthOrHeight", 0, 1},         {640, 360, "MatchWidthOrHeight", 0.5f, 0.5f},
      {1920, 1080, "MatchWidthOrHeight", 0.5f, 1.5f},  {1280, 1440, "MatchWidthOrHeight", 0, 1},
      {1280, 1440, "MatchWidthOrHeight", 1, 2},         {1280, 1440, "MatchWidthOrHeight", 0.5f, 1.41421f},
      {2560, 720, "Expand", 0, 1},                      {2560, 720, "Shrink", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + c.mode + " " + std::to_string(c.match));
    SetScreen(c.w, c.h);
    LoadCanvas("", std::string(R"("sortingOrder": 0}, {"type": "CanvasScaler", "screenMatchMode": ")") + c.mode +
                        R"(", "matchWidthOrHeight": )" + std::to_string(c.match));
    auto* canvas = Obj("Canvas")->GetComponent<eng::Canvas>();
    EXPECT_NEAR(canvas->scaleFactor, c.scale, 1e-4f);
    // The root rect covers the screen in canvas units.
    eng::Rect r = Rt("Canvas")->rect();
    EXPECT_NEAR(r.width * c.scale, static_cast<float>(c.w), 0.01f);
    EXPECT_NEAR(r.height * c.scale, static_cast<float>(c.h), 0.01f);
    engine->Destroy(Obj("Canvas"));
    Step();
  }
}

TEST_F(CanvasTest, ScalerChangesApplyAtTheNextLayoutPass) {
  LoadCanvas(Node("Corner", 0, 0, 10, 10, R"({"type": "Image"})"),
             R"("sortingOrder": 0}, {"type": "CanvasScaler", "referenceResolution": [400, 300])");
  auto* scaler = Obj("Canvas")->GetComponent<eng::CanvasScaler>();
  EXPECT_NEAR(Obj("Canvas")->GetComponent<eng::Canvas>()->scaleFactor, 2, 1e-4f);
  scaler->referenceResolution = {800, 600};
  EXPECT_NEAR(Obj("Canvas")->GetComponent<eng::Canvas>()->scaleFactor, 2, 1e-4f);
  Step();
  eng::Canvas::EnsureLayout();  // what the render system's frame end or a raycast does
  EXPECT_NEAR(Obj("Canvas")->GetComponent<eng::Canvas>()->scaleFactor, 1, 1e-4f);
}

TEST_F(CanvasTest, DrawOrderIsCanvasSortingThenHierarchyWithOverridingNestedCanvases) {
  const std::string img = R"({"type": "Image"})";
  Load(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
          {"name": "Front", "rect": {}, "components": [{"type": "Canvas", "sortingOrder": 2}], "children": [)" +
       Node("W", 0, 0, 50, 50, img) + R"(]},
          {"name": "Back", "rect": {}, "components": [{"type": "Canvas", "sortingOrder": 0}], "children": [)" +
       Node("X", 0, 0, 50, 50, img) + "," +
       Node("Y", 0, 0, 50, 50, img + R"(, {"type": "Canvas", "overrideSorting": true, "sortingOrder": 5})",
            R"("children": [)" + Node("YChild", 0, 0, 20, 20, img) + "]") +
       "," + Node("Inline", 0, 0, 50, 50, img + R"(, {"type": "Canvas", "sortingOrder": 99})") + "," +
       Node("Z", 0, 0, 50, 50, img, R"("position": [0, 0, -500])") + R"(]},
          {"name": "World", "rect": {}, "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera",
            "worldCamera": "Cam", "sortingOrder": 10}], "children": [)" +
       Node("Behind", 0, 0, 50, 50, img) + "]}");
  // The camera canvas draws before every overlay whatever its order; Y and its
  // child jump to order 5; a nested canvas without override stays in line; z does nothing.
  EXPECT_THAT(DrawOrder(), ElementsAre("Behind", "X", "Inline", "Z", "W", "Y", "YChild"));
  EXPECT_THAT(Hits({400, 300}), ElementsAre("YChild", "Y", "W", "Z", "Inline", "X", "Behind"));

  // Sorting changed at run time: the override off puts Y back in hierarchy order.
  Obj("Back/Y")->GetComponent<eng::Canvas>()->overrideSorting = false;
  EXPECT_THAT(DrawOrder(), ElementsAre("Behind", "X", "Y", "YChild", "Inline", "Z", "W"));
  // Last sibling comes to the front of its canvas.
  Obj("Back/X")->SetAsLastSibling();
  EXPECT_THAT(DrawOrder(), ElementsAre("Behind", "Y", "YChild", "Inline", "Z", "X", "W"));
}

TEST_F(CanvasTest, CanvasGroupsGateHitsOnlyThroughBlocksRaycasts) {
  const std::string img = R"({"type": "Image"})";
  LoadCanvas(Node("Below", 0, 0, 200, 200, img) + "," +
             Node("Group", 0, 0, 200, 200, R"({"type": "CanvasGroup", "alpha": 0, "interactable": false})",
                  R"("children": [)" + Node("Invisible", 0, 0, 100, 100, img) + "]") +
             "," +
             Node("Pass", 0, 0, 200, 200, R"({"type": "CanvasGroup", "blocksRaycasts": false})",
                  R"("children": [)" + Node("Ghost", 0, 0, 100, 100, img) + "," +
                      Node("Back", 0, 0, 100, 100,
                           R"({"type": "CanvasGroup", "ignoreParentGroups": true}, {"type": "Image"})") +
                      "]") +
             "," + Node("NoTarget", 0, 0, 100, 100, R"({"type": "Image", "raycastTarget": false})"));
  // Alpha 0 and interactable off still take hits; blocksRaycasts off lets them
  // through unless a group below ignores its parents; raycastTarget off never hits.
  EXPECT_THAT(Hits({400, 300}), ElementsAre("Back", "Invisible", "Below"));
  EXPECT_THAT(Hits({400 + 150, 300}), IsEmpty());
  EXPECT_FLOAT_EQ(eng::CanvasGroup::AlphaFor(Obj("Canvas/Group/Invisible")), 0);
  EXPECT_FALSE(eng::CanvasGroup::InteractableFor(Obj("Canvas/Group/Invisible")));
  EXPECT_TRUE(eng::CanvasGroup::BlocksRaycastsFor(Obj("Canvas/Pass/Back")));
  EXPECT_FALSE(eng::CanvasGroup::BlocksRaycastsFor(Obj("Canvas/Pass/Ghost")));

  // Disabling the group component restores hits below it.
  Obj("Canvas/Pass")->GetComponent<eng::CanvasGroup>()->SetEnabled(false);
  EXPECT_THAT(Hits({400, 300}), ElementsAre("Back", "Ghost", "Invisible", "Below"));
}

TEST_F(CanvasTest, MasksClipHitsToTheirRectIncludingNestedMasks) {
  LoadCanvas(Node("View", 0, 0, 100, 100, R"({"type": "RectMask2D"})",
                  R"("children": [)" + Node("Wide", 0, 0, 400, 50, R"({"type": "Image"})") + "," +
                      Node("Inner", 40, 0, 40, 40, R"({"type": "Image"}, {"type": "Mask", "showMaskGraphic": false})",
                           R"("children": [)" + Node("Deep", 0, 0, 100, 100, R"({"type": "Image"})") + "]") +
                      "]"));
  EXPECT_THAT(Hits({400, 300}), ElementsAre("Wide"));
  EXPECT_THAT(Hits({400 + 120, 300}), IsEmpty());  // on Wide, outside the viewport
  // Deep is clipped by both masks: inside Inner (x 20..60) and the view (x -50..50).
  EXPECT_THAT(Hits({400 + 45, 300}), ElementsAre("Deep", "Inner", "Wide"));
  EXPECT_THAT(Hits({400 + 10, 300 + 30}), IsEmpty());  // in Deep's rect, outside Inner
  // A mask graphic that is not shown still takes hits but is not drawn.
  auto order = DrawOrder();
  EXPECT_EQ(std::count(order.begin(), order.end(), "Inner"), 0);
}

TEST_F(CanvasTest, HitsFollowMirroredRotatedAndFlattenedElements) {
  LoadCanvas(Node("Mirror", 0, 0, 100, 40, R"({"type": "Image"})", R"("rotation": [0, 180, 0])") + "," +
             Node("Flat", 0, 100, 60, 60, R"({"type": "Image"})", R"("scale": [1, 1, 0])") + "," +
             Node("Turned", -200, 0, 100, 20, R"({"type": "Image"})", R"("rotation": 90)"));
  Rt("Canvas/Mirror")->SetPivot({0, 0.5f});
  eng::Canvas::UpdateLayout();
  EXPECT_THAT(Hits({400 - 50, 300}), ElementsAre("Mirror"));  // grows to the left once mirrored
  EXPECT_THAT(Hits({400 + 50, 300}), IsEmpty());
  EXPECT_THAT(Hits({400 + 20, 300 + 100}), ElementsAre("Flat"));  // z scale 0 still hits
  EXPECT_THAT(Hits({200, 300 + 45}), ElementsAre("Turned"));     // 100 wide, turned upright
  EXPECT_THAT(Hits({200 + 45, 300}), IsEmpty());
}

TEST_F(CanvasTest, CameraCanvasMapsThroughTheCameraAndUtilityConvertsBothWays) {
  Load(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
           "components": [{"type": "Camera", "orthographicSize": 5}]},
          {"name": "Game", "rect": {}, "components": [
             {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "Cam", "planeDistance": 100},
             {"type": "CanvasScaler", "referenceResolution": [800, 600]}], "children": [)" +
       Node("Tool", 100, -60, 40, 40, R"({"type": "Image"})", R"("position": [0, 0, 14])") + "]}");
  auto* cam = Obj("Cam")->GetComponent<eng::Camera>();
  auto* tool = Rt("Game/Tool");
  Vec3 world = tool->gameObject()->position();
  // 600 pixels span 10 world units; the canvas sits 100 in front of the camera.
  EXPECT_NEAR(world.x, 100 * 10.0f / 600, 1e-3f);
  EXPECT_NEAR(world.y, -60 * 10.0f / 600, 1e-3f);
  Vec2 screen = eng::RectTransformUtility::WorldToScreenPoint(cam, world);
  EXPECT_NEAR(screen.x, 500, 0.01f);
  EXPECT_NEAR(screen.y, 240, 0.01f);
  Vec3 back = cam->ScreenToWorldPoint({500, 240, 100});
  EXPECT_NEAR(back.x, world.x, 1e-3f);
  EXPECT_NEAR(back.y, world.y, 1e-3f);

  Vec2 local;
  ASSERT_TRUE(eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(tool, {510, 235}, cam, local));
  EXPECT_NEAR(local.x, 10, 1e-2f);
  EXPECT_NEAR(local.y, -5, 1e-2f);
  EXPECT_TRUE(eng::RectTransformUtility::RectangleContainsScreenPoint(tool, {515, 255}, cam));
  EXPECT_FALSE(eng::RectTransformUtility::RectangleContainsScreenPoint(tool, {525, 240}, cam));
  // Without the camera the world position is read as pixels: only right for overlays.
  EXPECT_FALSE(eng::RectTransformUtility::RectangleContainsScreenPoint(tool, {500, 240}));
  EXPECT_THAT(Hits({515, 255}), ElementsAre("Tool"));

  // Moving the camera carries the canvas along at the next layout pass.
  Obj("Cam")->SetPosition({1, 0, -10});
  eng::Canvas::UpdateLayout();
  EXPECT_NEAR(eng::RectTransformUtility::WorldToScreenPoint(cam, tool->gameObject()->position()).x, 500, 0.01f);
}

TEST_F(CanvasTest, OverlayUtilityWorksWithoutACamera) {
  LoadCanvas(Node("Pause", 0, 0, 80, 80, R"({"type": "Image"})"), R"("sortingOrder": 3}, {"type": "CanvasScaler",
             "referenceResolution": [400, 300])");
  auto* rt = Rt("Canvas/Pause");
  // Scale 2: 80 canvas units are 160 pixels around the centre.
  EXPECT_TRUE(eng::RectTransformUtility::RectangleContainsScreenPoint(rt, {400 + 79, 300 - 79}));
  EXPECT_FALSE(eng::RectTransformUtility::RectangleContainsScreenPoint(rt, {400 + 81, 300}));
  Vec2 local;
  ASSERT_TRUE(eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {420, 300}, nullptr, local));
  EXPECT_NEAR(local.x, 10, 1e-3f);
}

}  // namespace
}  // namespace hc::test
