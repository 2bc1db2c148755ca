// Layout groups and content size fitting, as placed by the layout pass.
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "engine/render/Sprite.h"

namespace hc::test {
namespace {

using eng::Vec2;
using eng::Vec3;

class LayoutTest : public CanvasFixture {
 public:
  /// Centre of a child in its group's space (the group's pivot is its centre).
  Vec2 Centre(const std::string& path) {
    auto* rt = Rt(path);
    Vec3 p = rt->gameObject()->localPosition();
    eng::Rect r = rt->rect();
    return {p.x + r.x + r.width / 2, p.y + r.y + r.height / 2};
  }
  static std::string Cells(int n, const std::string& extra = "") {
    std::string out;
    for (int i = 0; i < n; ++i)
      out += (i ? "," : "") + Node("C" + std::to_string(i), 0, 0, 10, 10, R"({"type": "Image"})" + extra);
    return out;
  }
};

TEST_F(LayoutTest, GridPlacesCellsByCornerAxisAndConstraint) {
  struct Case {
    const char* fields;
    std::vector<Vec2> centres;  // of cells 0..4
  };
  // A 210 x 140 grid, cells 60 x 60 with 15 spacing: columns at x -75, 0, 75; rows at y 40, -35.
  const Case cases[] = {
      {R"("constraint": "FixedColumnCount", "constraintCount": 3)",
       {{-75, 40}, {0, 40}, {75, 40}, {-75, -35}, {0, -35}}},
      {R"("constraint": "FixedRowCount", "constraintCount": 2, "startAxis": "Vertical")",
       {{-75, 40}, {-75, -35}, {0, 40}, {0, -35}, {75, 40}}},
      {R"("constraint": "FixedColumnCount", "constraintCount": 3, "startCorner": "LowerRight")",
       {{75, -35}, {0, -35}, {-75, -35}, {75, 40}, {0, 40}}},
      {R"("childAlignment": "MiddleCenter")",  // flexible: 3 fit across, 2 rows, centred
       {{-75, 37.5f}, {0, 37.5f}, {75, 37.5f}, {-75, -37.5f}, {0, -37.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    LoadCanvas(Node("Grid", 0, 0, 210, 140,
                    std::string(R"({"type": "GridLayoutGroup", "cellSize": [60, 60], "spacing": [15, 15], )") +
                        c.fields + "}",
                    R"("children": [)" + Cells(5) + "]"));
    for (int i = 0; i < 5; ++i) {
      Vec2 got = Centre("Canvas/Grid/C" + std::to_string(i));
      EXPECT_NEAR(got.x, c.centres[i].x, 0.01f) << "cell " << i;
      EXPECT_NEAR(got.y, c.centres[i].y, 0.01f) << "cell " << i;
      EXPECT_EQ(Rt("Canvas/Grid/C" + std::to_string(i))->rect().width, 60);
    }
    int cols = 0, rows = 0;
    Obj("Canvas/Grid")->GetComponent<eng::GridLayoutGroup>()->GridShape(cols, rows);
    EXPECT_EQ(cols * rows >= 5, true);
    engine->Destroy(Obj("Canvas"));
    Step();
  }
}

TEST_F(LayoutTest, HorizontalGroupAlignsFixedChildrenAndSkipsInactiveOrIgnoredOnes) {
  LoadCanvas(Node("Row", 0, 0, 300, 100,
                  R"({"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter",
                      "childForceExpandWidth": false, "childForceExpandHeight": false})",
                  R"("children": [)" + Node("A", 0, 0, 50, 20, R"({"type": "Image"})") + "," +
                      Node("Hidden", 0, 0, 500, 20, R"({"type": "Image"})", R"("active": false)") + "," +
                      Node("B", 0, 0, 30, 40, R"({"type": "Image"})") + "," +
                      Node("Free", 123, 45, 10, 10, R"({"type": "Image"}, {"type": "LayoutElement", "ignoreLayout": true})") +
                      "," + Node("C", 0, 0, 20, 60, R"({"type": "Image"})") + "]"));
  // 50 + 10 + 30 + 10 + 20 = 120 wide, centred in 300: starts at -60.
  EXPECT_NEAR(Centre("Canvas/Row/A").x, -35, 0.01f);
  EXPECT_NEAR(Centre("Canvas/Row/B").x, 15, 0.01f);
  EXPECT_NEAR(Centre("Canvas/Row/C").x, 50, 0.01f);
  EXPECT_NEAR(Centre("Canvas/Row/B").y, 0, 0.01f);
  EXPECT_EQ(Rt("Canvas/Row/Free")->anchoredPosition(), (Vec2{123, 45}));

  // Showing a child re-lays the row out at the next pass; 630 wide overflows
  // the 300 rect, so the row starts at the left edge instead of centring.
  Obj("Canvas/Row/Hidden")->SetActive(true);
  Step();
  eng::Canvas::UpdateLayout();
  EXPECT_NEAR(Centre("Canvas/Row/A").x, -150 + 25, 0.01f);
  EXPECT_NEAR(Centre("Canvas/Row/B").x - Centre("Canvas/Row/A").x, 25 + 10 + 500 + 10 + 15, 0.01f);
}

TEST_F(LayoutTest, VerticalGroupControllingSizesSharesTheSpareHeight) {
  LoadCanvas(Node("Column", 0, 0, 200, 330,
                  R"({"type": "VerticalLayoutGroup", "spacing": 15, "padding": [10, 10, 20, 10],
                      "childControlWidth": true, "childControlHeight": true})",
                  R"("children": [)" + Node("A", 0, 0, 1, 1, R"({"type": "Image"})") + "," +
                      Node("B", 0, 0, 1, 1, R"({"type": "Image"}, {"type": "LayoutElement", "minHeight": 150})") + "," +
                      Node("C", 0, 0, 1, 1, R"({"type": "Image"})") + "]"));
  // Inner height 330 - 30 - 30 spacing = 270; B keeps 150 and all share the rest (40 each).
  EXPECT_NEAR(Rt("Canvas/Column/A")->rect().height, 40, 0.01f);
  EXPECT_NEAR(Rt("Canvas/Column/B")->rect().height, 190, 0.01f);
  EXPECT_NEAR(Rt("Canvas/Column/C")->rect().height, 40, 0.01f);
  EXPECT_NEAR(Rt("Canvas/Column/A")->rect().width, 180, 0.01f);
  EXPECT_NEAR(Centre("Canvas/Column/A").y, 165 - 20 - 20, 0.01f);
  EXPECT_NEAR(Centre("Canvas/Column/C").y, -165 + 10 + 20, 0.01f);
}

TEST_F(LayoutTest, GroupsLeaveMovedChildrenAloneUntilSomethingTheyUseChanges) {
  LoadCanvas(Node("Grid", 0, 0, 210, 140,
                  R"({"type": "GridLayoutGroup", "cellSize": [60, 60], "spacing": [15, 15]})",
                  R"("children": [)" + Cells(3) + "]"));
  auto* c1 = Obj("Canvas/Grid/C1");
  Vec3 placed = c1->localPosition();
  c1->SetLocalPosition(placed + Vec3{0, 200, 0});  // code animating a cell
  Step();
  eng::Canvas::UpdateLayout();
  EXPECT_NEAR(c1->localPosition().y, placed.y + 200, 0.01f);
  // A new cell size is a change the grid depends on: every cell is placed again.
  Obj("Canvas/Grid")->GetComponent<eng::GridLayoutGroup>()->cellSize = {50, 50};
  eng::Canvas::UpdateLayout();
  EXPECT_NEAR(Rt("Canvas/Grid/C1")->rect().width, 50, 0.01f);
  EXPECT_LT(std::fabs(c1->localPosition().y - placed.y), 20.0f);
}

TEST_F(LayoutTest, ContentSizeFitterFollowsTheTextAndTheGroupBelowIt) {
  LoadCanvas(Node("Label", 0, 0, 10, 10,
                  R"({"type": "Text", "text": "Hi", "fontSize": 20, "horizontalOverflow": "Overflow"},
                      {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize", "verticalFit": "PreferredSize"})") +
             "," +
             Node("List", 0, 0, 100, 10,
                  R"({"type": "VerticalLayoutGroup", "spacing": 5, "childForceExpandHeight": false},
                      {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"})",
                  R"("children": [)" + Cells(4) + "]"));
  float shortWidth = Rt("Canvas/Label")->rect().width;
  EXPECT_GT(shortWidth, 10);
  EXPECT_GT(Rt("Canvas/Label")->rect().height, 15);
  Obj("Canvas/Label")->GetComponent<eng::Text>()->text = "Hi there, doctor";
  eng::Canvas::UpdateLayout();
  EXPECT_GT(Rt("Canvas/Label")->rect().width, shortWidth * 3);
  EXPECT_NEAR(Rt("Canvas/List")->rect().height, 4 * 10 + 3 * 5, 0.01f);
  Obj("Canvas/List/C3")->SetActive(false);
  Step();
  eng::Canvas::UpdateLayout();
  EXPECT_NEAR(Rt("Canvas/List")->rect().height, 3 * 10 + 2 * 5, 0.01f);
}

// A backdrop covers a screen of any shape keeping its picture's shape; a
// frame fits inside it; both stay centred, and follow a resized screen.
TEST_F(LayoutTest, AspectRatioFitterCoversOrFitsTheParentAndFollowsItsShape) {
  struct Case {
    const char* mode;
    int screenW, screenH;
    Vec2 size;
  } cases[] = {
      {"EnvelopeParent", 800, 600, {1080, 600}},   // a 1.8 picture on 4:3: as tall, wider
      {"EnvelopeParent", 2400, 1000, {2400, 1333.33f}},  // on 12:5: as wide, taller
      {"FitInParent", 800, 600, {800, 444.44f}},
      {"FitInParent", 2400, 1000, {1800, 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
    SetScreen(c.screenW, c.screenH);
    LoadCanvas(R"({"name": "Bg", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "pivot": [0, 1]},
                   "components": [{"type": "Image"}, {"type": "AspectRatioFitter", "aspectMode": ")" +
               std::string(c.mode) + R"(", "aspectRatio": 1.8}]})");
    eng::Rect r = Rt("Canvas/Bg")->rect();
    EXPECT_NEAR(r.width, c.size.x, 0.05f);
    EXPECT_NEAR(r.height, c.size.y, 0.05f);
    EXPECT_NEAR(Centre("Canvas/Bg").x, 0, 0.05f) << "centred, whatever the pivot";
    EXPECT_NEAR(Centre("Canvas/Bg").y, 0, 0.05f);
    engine->Destroy(Obj("Canvas"));
    Step();
  }

  // The ratio of the picture shown (0): none yet leaves the rect as it is; a
  // picture that arrives, or a screen that changes, is followed.
  SetScreen(800, 600);
  LoadCanvas(R"({"name": "Bg", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 "components": [{"type": "Image"}, {"type": "AspectRatioFitter", "aspectMode": "EnvelopeParent",
                                 "aspectRatio": 0}]})");
  EXPECT_NEAR(Rt("Canvas/Bg")->rect().width, 800, 0.05f);
  EXPECT_NEAR(Rt("Canvas/Bg")->rect().height, 600, 0.05f);
  // Nothing announces either change: the frame's own layout check finds them.
  Obj("Canvas/Bg")->GetComponent<eng::Image>()->SetSprite(eng::Sprite::Solid(200, 100, {1, 1, 1, 1}));
  Step();
  eng::Canvas::EnsureLayout();  // what the render system's frame end does
  EXPECT_NEAR(Rt("Canvas/Bg")->rect().width, 1200, 0.05f);
  EXPECT_NEAR(Rt("Canvas/Bg")->rect().height, 600, 0.05f);
  SetScreen(1000, 300);
  eng::Canvas::EnsureLayout();  // a raycast right after the resize, in the same frame
  EXPECT_NEAR(Rt("Canvas/Bg")->rect().width, 1000, 0.05f);
  EXPECT_NEAR(Rt("Canvas/Bg")->rect().height, 500, 0.05f);
}

}  // namespace
}  // namespace hc::test
