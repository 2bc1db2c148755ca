// The layout pass runs only when something it reads changed: each kind of
// change shows in the next raycast and the next drawn frame, and a frame
// with no change runs no pass.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "CanvasTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/Layout.h"

namespace hc::test {
namespace {

using eng::Vec2;

// Changes one layout input at a time and checks that a red box is found and drawn at its new
// place. Each test loads a scene, steps until it is settled, checks the starting place, makes the
// change and steps again. Raycasts give the box's place through HitsBox, rendered pixels give it
// through RedAt, and the table test also compares the canvas's running count of layout passes.
// Points are screen pixels with y up, and they are used unchanged as pixels of the render target.
constexpr const char* kRed = R"({"type": "Image", "color": "#FF0000"})";

class LayoutChangesTest : public CanvasFixture {
 public:
  void SetUp() override {
    CanvasFixture::SetUp();
    SetScreen(200, 200);
    // Wider than the screen because one case widens the screen to 400 and reads a pixel at x 390.
    target = std::make_unique<SoftwareTarget>(400, 200);
  }
  void TearDown() override {
    target.reset();
    CanvasFixture::TearDown();
  }
  void Fresh() {
    // Destroys the old engine before the new one is built; assigning alone would have both alive
    // for a moment. The screen is put back too, since a case may have resized it.
    engine.reset();
    SetScreen(200, 200);
    engine = std::make_unique<eng::Engine>();
  }
  bool HitsBox(Vec2 p) {
    // The box counts wherever it is in the list, so an element in front of it does not matter.
    for (const std::string& n : Hits(p))
      if (n == "Box") return true;
    return false;
  }
  /// Whether the drawn frame has the red box's colour around `p`.
  bool RedAt(Vec2 p) {
    // Renders anew on each call, so the pixel reflects the scene as it is now.
    eng::RenderFrame(*target->renderer);
    SDL_Color c = target->At(static_cast<int>(p.x), static_cast<int>(p.y));
    return Near(c, 255, 0, 0, 40);
  }
  std::unique_ptr<SoftwareTarget> target;
};

/// A row of 40 x 20 cells from x 40 (left-aligned, no stretching), the last one the red box.
std::string Row(const std::vector<std::string>& names) {
  std::string cells;
  // Cells other than the box get no components, so they take up room in the row without drawing.
  for (const std::string& n : names)
    cells += (cells.empty() ? "" : ",") + Node(n, 0, 0, 40, 20, n == "Box" ? kRed : "");
  // Spans x 40..160. With A, B and Box the box is at 120..160; hiding A moves it to 80..120, so 90
  // finds it and 140 no longer does.
  return Node("Row", 0, 0, 120, 20,
              R"({"type": "HorizontalLayoutGroup", "childForceExpandWidth": false, "childForceExpandHeight": false})",
              R"("children": [)" + cells + "]");
}

TEST_F(LayoutChangesTest, EachInputShowsInTheNextRaycastAndFrame) {
  struct Case {
    const char* input;
    std::string scene;  // the canvas's children (an overlay canvas on a 200 x 200 screen)
    std::function<void(LayoutChangesTest&)> change;
    Vec2 hitAfter;                  // where the box is found after the change (and not before)
    // Empty when the box grows instead of moving: the text keeps its left edge at x 20 and still
    // covers its old place.
    std::optional<Vec2> goneAfter;  // where it was before and is no longer
    std::string canvas = R"({"type": "Canvas"})";
    bool red = true;                // drawn as the red box (a text draws white glyphs)
  };
  // Each pair of points is chosen so that the old and new boxes do not share them. In the first
  // case the box goes from 80..120 both ways to x 20..180, y 95..105: (170, 100) is new and (100,
  // 115) is lost.
  const Case cases[] = {
      {"a rect's size: stretched children follow",
       Node("Parent", 0, 0, 40, 40, "",
            R"("children": [{"name": "Box", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                "components": [)" + std::string(kRed) + "]}]"),
       [](LayoutChangesTest& t) { t.Rt("Canvas/Parent")->SetSizeDelta({160, 10}); },
       {170, 100}, Vec2{100, 115}},
      {"an anchor",
       Node("Box", 0, 0, 20, 20, kRed),
       [](LayoutChangesTest& t) {
         // Both anchors move to the same x, so the width stays 20 and the middle lands at 0.9 x
         // 200 = 180.
         t.Rt("Canvas/Box")->SetAnchorMin({0.9f, 0.5f});
         t.Rt("Canvas/Box")->SetAnchorMax({0.9f, 0.5f});
       },
       {180, 100}, Vec2{100, 100}},
      {"a transform",
       Node("Box", 0, 0, 20, 20, kRed),
       [](LayoutChangesTest& t) { t.Obj("Canvas/Box")->SetLocalPosition({-60, 50, 0}); },
       {40, 150}, Vec2{100, 100}},
      {"an active flag in a layout group",
       Row({"A", "B", "Box"}),
       [](LayoutChangesTest& t) { t.Obj("Canvas/Row/A")->SetActive(false); },
       {90, 100}, Vec2{140, 100}},
      {"a child added to a layout group",
       Row({"A", "Box"}),
       [](LayoutChangesTest& t) {
         eng::SceneObject* c = t.engine->CreateObject("C", t.Obj("Canvas/Row"));
         c->AddComponent<eng::RectTransform>()->SetSizeDelta({40, 20});
         // C has to come before the box to push it from 80..120 to 120..160; placed after it, C
         // would leave the box where it was.
         c->SetAsFirstSibling();
       },
       {140, 100}, Vec2{100, 100}},
      {"a text under a content size fitter",
       R"({"name": "Box", "rect": {"anchoredPosition": [-80, 0], "pivot": [0, 0.5], "sizeDelta": [10, 30]},
           "components": [{"type": "Text", "text": "Hi", "fontSize": 20},
                          {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}]})",
       [](LayoutChangesTest& t) { t.Obj("Canvas/Box")->GetComponent<eng::Text>()->text = "Hello there, my friend"; },
       {160, 100}, std::nullopt, R"({"type": "Canvas"})", false},
      {"the screen size, through the canvas scaler",
       R"({"name": "Box", "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5], "sizeDelta": [20, 20]},
           "components": [)" + std::string(kRed) + "]}",
       [](LayoutChangesTest& t) { t.SetScreen(400, 200); },
       {390, 100}, Vec2{190, 100},
       R"({"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [200, 200], "matchWidthOrHeight": 1})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    Fresh();
    Load(R"({"name": "Canvas", "rect": {}, "components": [)" + c.canvas + R"(], "children": [)" + c.scene + "]}");
    Step(2);
    // The count is static and carries on from earlier cases, so just differences from this value
    // mean anything.
    long long passes = eng::Canvas::layoutPassCount();
    Step();
    EXPECT_EQ(eng::Canvas::layoutPassCount(), passes) << "a frame without change ran the layout";
    // Without the checks on the starting place, a box that never moved could pass those after the
    // change.
    EXPECT_FALSE(HitsBox(c.hitAfter)) << "the box is there before the change";
    if (c.goneAfter) {
      EXPECT_TRUE(HitsBox(*c.goneAfter)) << "the box is not where it starts";
    }

    c.change(*this);
    Step();
    // Read before the raycasts below, so it covers the change and the frame after it.
    EXPECT_LE(eng::Canvas::layoutPassCount(), passes + 1) << "more than one pass for one frame's change";
    EXPECT_TRUE(HitsBox(c.hitAfter));
    if (c.goneAfter) {
      EXPECT_FALSE(HitsBox(*c.goneAfter));
    }
    // White glyphs cannot pass the red test, so the text case relies on raycasts.
    if (c.red) {
      EXPECT_TRUE(RedAt(c.hitAfter));
      if (c.goneAfter) {
        EXPECT_FALSE(RedAt(*c.goneAfter));
      }
    }
    // Raycasting and drawing afterwards find everything settled.
    long long settled = eng::Canvas::layoutPassCount();
    Step();
    EXPECT_EQ(eng::Canvas::layoutPassCount(), settled);
  }
}

TEST_F(LayoutChangesTest, ACameraCanvasStaysInFrontOfItsMovingCamera) {
  Load(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
           "components": [{"type": "Camera", "orthographicSize": 5}]},
          {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera",
            "worldCamera": "Cam", "planeDistance": 5}], "children": [)" +
       Node("Box", 60, 0, 20, 20, kRed) + "]}");
  Step(2);
  ASSERT_TRUE(HitsBox({160, 100}));
  // Ten world units fill the 200 px height, so one unit is 20 px. A canvas left behind would
  // appear 60 px further left and 40 px higher, at (100, 140).
  Obj("Cam")->SetLocalPosition({3, -2, -10});
  Step();
  EXPECT_TRUE(HitsBox({160, 100}));
  EXPECT_TRUE(RedAt({160, 100}));
  EXPECT_FALSE(HitsBox({100, 140}));  // where a canvas left behind would show it
}

TEST_F(LayoutChangesTest, AScalerSettingChangedByCodeAppliesFromTheNextPass) {
  Load(R"({"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"},
           {"type": "CanvasScaler", "referenceResolution": [100, 100], "matchWidthOrHeight": 0}],
           "children": [)" +
       Node("Box", 40, 0, 20, 20, kRed) + "]}");
  Step(2);
  ASSERT_TRUE(HitsBox({180, 100}));  // twice the reference: 40 units are 80 pixels
  // A plain field write with no setter to announce it, so the layout check has to notice the new
  // value itself. The scale falls from 200 / 100 = 2 to 1, and the box's offset of 40 units from
  // 80 px to 40 px.
  Obj("Canvas")->GetComponent<eng::CanvasScaler>()->referenceResolution = {200, 200};
  Step();
  EXPECT_TRUE(HitsBox({140, 100}));
  // The box now covers x 130..150, clear of its old range 160..200.
  EXPECT_FALSE(HitsBox({180, 100}));
}

}  // namespace
}  // namespace hc::test
