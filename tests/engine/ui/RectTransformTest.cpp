// RectTransform: anchoring, pivots and offsets against the parent's rect,
// and how it stays in step with the plain transform.
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "CanvasTestSupport.h"

namespace hc::test {
namespace {

using eng::Rect;
using eng::RectTransform;
using eng::Vec2;
using eng::Vec3;

// Gives the tests a pair whose numbers can be worked out by hand: MakePair returns the child and
// keeps the parent in a field, so that a test can resize or destroy it later. Measured from its
// pivot, the parent reaches from x -200 to 200 and from y -150 to 150.
class RectTransformTest : public CanvasFixture {
 public:
  /// A 400 x 300 parent rect centred on its pivot, and a child rect under it.
  RectTransform* MakePair() {
    auto* p = Make("Parent");
    parent = p->AddComponent<RectTransform>();
    parent->SetSizeDelta({400, 300});
    auto* c = Make("Child", p);
    return c->AddComponent<RectTransform>();
  }
  RectTransform* parent = nullptr;
};

void ExpectRect(const Rect& r, const Rect& want) {
  EXPECT_NEAR(r.x, want.x, 1e-3f);
  EXPECT_NEAR(r.y, want.y, 1e-3f);
  EXPECT_NEAR(r.width, want.width, 1e-3f);
  EXPECT_NEAR(r.height, want.height, 1e-3f);
}

// The results are read straight after the setters with no Step between, so the layout must not
// wait for the next frame. A new pair for each row keeps one row's anchors from leaking into the
// next.
TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectInItsParent) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vec2 localPos;
    Rect rect;
  };
  // In the last row the anchors span a quarter to three quarters of 400, which is 200, and the
  // size delta adds 10 for a width of 210. With pivot x 0 the position is taken from the left
  // anchor, -200 + 100 = -100, and the rect starts at 0 from the pivot.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {10, 20}, {-50, -25, 100, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}, {-195, -145}, {0, 0, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {0, 0}, {-190, -130, 380, 260}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {190, 140}, {-50, -50, 50, 50}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 40}, {0, 145}, {-200, -40, 400, 40}},
      {"middle half, left pivot", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {0, 0}, {10, 30}, {-100, 0}, {0, -15, 210, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* rt = MakePair();
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    Vec3 lp = rt->gameObject()->localPosition();
    EXPECT_NEAR(lp.x, c.localPos.x, 1e-3f);
    EXPECT_NEAR(lp.y, c.localPos.y, 1e-3f);
    ExpectRect(rt->rect(), c.rect);
    engine->Destroy(parent->gameObject());
    Step();
  }
}

// The inset corners are (-190, -130) and (170, 110), so the size is 360 x 240 and the centred
// pivot lands at (-10, -10). rect() is measured from that pivot, hence -180 where the world corner
// is -190.
TEST_F(RectTransformTest, OffsetsMoveTheCornersAgainstTheirAnchors) {
  RectTransform* rt = MakePair();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  // A safe-area inset: 10 left, 20 bottom, 30 right, 40 top.
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  EXPECT_EQ(rt->offsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(rt->offsetMax(), (Vec2{-30, -40}));
  Vec3 corners[4];
  rt->GetWorldCorners(corners);
  EXPECT_NEAR(corners[0].x, -190, 1e-3f);  // parent's left edge -200 plus 10
  EXPECT_NEAR(corners[0].y, -130, 1e-3f);
  EXPECT_NEAR(corners[2].x, 170, 1e-3f);
  EXPECT_NEAR(corners[2].y, 110, 1e-3f);
  ExpectRect(rt->rect(), {-180, -120, 360, 240});

  // Both offsets zero stretch it over the parent exactly.
  rt->SetOffsetMin({0, 0});
  rt->SetOffsetMax({0, 0});
  ExpectRect(rt->rect(), {-200, -150, 400, 300});
  EXPECT_EQ(rt->gameObject()->localPosition().x, 0);
}

// The anchor is the parent's top-right corner at (200, 150), so (-50, -50) puts the child at (150,
// 100). Adding (15, -5) directly gives (165, 95), which reads back as (-35, -55).
TEST_F(RectTransformTest, MovingTheTransformDirectlyIsReadBackAsAnchoredPosition) {
  RectTransform* rt = MakePair();
  rt->SetAnchorMin({1, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetAnchoredPosition({-50, -50});
  auto* o = rt->gameObject();
  o->SetLocalPosition(o->localPosition() + Vec3{15, -5, 3});
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{-35, -55}));
  EXPECT_EQ(o->localPosition().z, 3);  // z is never touched by the layout

  // The parent growing keeps the offset from the top-right anchor.
  parent->SetSizeDelta({600, 300});
  EXPECT_NEAR(o->localPosition().x, 300 - 35, 1e-3f);
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{-35, -55}));
  EXPECT_EQ(o->localPosition().z, 3);
}

TEST_F(RectTransformTest, ReparentingKeepsWorldPlacementOrLocalLayoutAsAsked) {
  RectTransform* rt = MakePair();
  rt->SetAnchoredPosition({20, 0});
  auto* other = Make("Other");
  auto* ort = other->AddComponent<RectTransform>();
  ort->SetSizeDelta({100, 100});
  other->SetPosition({500, 0, 0});

  Vec3 world = rt->gameObject()->position();
  // Keeping the world place means the offset must change: the child stays at x 20 while its new
  // parent's centre is at 500, so it reads -480.
  rt->gameObject()->SetParent(other, true);
  EXPECT_NEAR(rt->gameObject()->position().x, world.x, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().x, 20 - 500, 1e-3f);

  // Goes back and sets 20 again, because the first move left another offset behind. The second
  // move keeps the offset instead, and the step and layout pass after it check that nothing
  // rewrites the value late.
  rt->gameObject()->SetParent(parent->gameObject(), false);
  rt->SetAnchoredPosition({20, 0});
  rt->gameObject()->SetParent(other, false);
  Step();
  eng::Canvas::UpdateLayout();
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{20, 0}));
}

TEST_F(RectTransformTest, MirroringByRotationOrNegativeScaleSwapsTheWorldCorners) {
  for (int mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode == 0 ? "Euler (0, 180, 0)" : "scale (-1, 1, 1)");
    RectTransform* rt = MakePair();
    rt->SetSizeDelta({100, 40});
    rt->SetPivot({0, 0.5f});  // grows to the right unless mirrored
    if (mode == 0) rt->gameObject()->SetLocalEulerAngles({0, 180, 0});
    else rt->gameObject()->SetLocalScale({-1, 1, 1});
    Vec3 c[4];
    // The corners follow the rect's own axes and are not sorted again when it is mirrored: the
    // pivot's edge stays at x 0 as corner 0, while corner 3 goes from 100 to -100.
    rt->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 0, 1e-3f);
    EXPECT_NEAR(c[3].x, -100, 1e-3f);  // the local right edge lands on the left
    EXPECT_NEAR(c[2].y, 20, 1e-3f);
    engine->Destroy(parent->gameObject());
    Step();
  }
}

TEST_F(RectTransformTest, CopiesTakeTheOffsetTheSourceShowsNow) {
  RectTransform* rt = MakePair();
  rt->SetAnchoredPosition({10, 10});
  // The anchors are centred, so this local position is also the anchored position. A copy made
  // from the offset last set would jump back to x 10.
  rt->gameObject()->SetLocalPosition({40, 10, 0});  // moved directly, e.g. by a tween
  auto* copy = engine->Instantiate(rt->gameObject(), parent->gameObject());
  Step();
  auto* crt = copy->GetComponent<RectTransform>();
  EXPECT_EQ(crt->anchoredPosition(), (Vec2{40, 10}));
  EXPECT_NEAR(copy->localPosition().x, 40, 1e-3f);
}

}  // namespace
}  // namespace hc::test
