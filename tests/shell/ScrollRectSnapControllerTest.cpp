// The snapping carousel on a small canvas of its own, driven by a finger
// through the input path: release-snapping, flings, arrows and their lock,
// the glide, focus scale and shade, vertical lists, no cells at all; and the
// content sizing of DynamicContentSize.
#include <cmath>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "shell/DynamicContentSize.h"
#include "shell/ScrollRectSnapController.h"
#include "shell/ShellFixture.h"

namespace hc::test {
namespace {

// Builds a carousel from plain objects and moves it with touches, button taps and direct calls.
// Build lays out the cells and arrows, adds the controller, gives it its settings and rebuilds it,
// then steps two frames so the layout is in place. Drag and the arrows start a movement, Settle
// steps until the controller has come to rest, and the cases then compare its position with the
// snap points. The members hold raw pointers to the objects of the latest Build, so a test must
// call Build before using them.
class CarouselTest : public ShellFixture {
 public:
  /// A carousel of `n` cells of `cell` size, `gap` apart, with two arrows.
  ScrollRectSnapController* Build(int n, bool horizontal = true, eng::Vec2 cell = {200, 100}, float gap = 20) {
    eng::SceneObject* root = Make("Canvas");
    root->AddComponent<eng::RectTransform>();
    root->AddComponent<eng::Canvas>();
    root->AddComponent<eng::GraphicRaycaster>();
    eng::SceneObject* scrollObj = Make("Scroll", root);
    scrollObj->AddComponent<eng::RectTransform>();
    // Alpha 0 keeps the area invisible. In a list without cells this is the only graphic here for
    // a finger to land on.
    scrollObj->AddComponent<eng::Image>()->color = {1, 1, 1, 0};
    scroll = scrollObj->AddComponent<eng::ScrollRect>();
    eng::SceneObject* content = Make("Cards", scrollObj);
    scroll->content = content->AddComponent<eng::RectTransform>();
    auto* grid = content->AddComponent<eng::GridLayoutGroup>();
    grid->cellSize = cell;
    // The gap lies only along the direction of scrolling, so the distance from one cell to the
    // next is cell size plus gap: 220 with the default values.
    grid->spacing = horizontal ? eng::Vec2{gap, 0} : eng::Vec2{0, gap};
    // Drops the pointers of an earlier Build, which would otherwise be handed to the new
    // controller as its shade images.
    shades.clear();
    for (int i = 0; i < n; ++i) {
      eng::SceneObject* c = Make("Cell" + std::to_string(i), content);
      c->AddComponent<eng::RectTransform>();
      shades.push_back(c->AddComponent<eng::Image>());
    }
    back = MakeArrow("Back", root, -400);
    forward = MakeArrow("Forward", root, 400);
    auto* snap = content->AddComponent<ScrollRectSnapController>();  // set up as it is created, like scene data
    snap->horizontalList = horizontal;
    snap->backwardButton = back;
    snap->forwardButton = forward;
    // The scales 1.0 and 0.5 and the shade 0.6 are the figures that later cases read back from the
    // cells' scale and red channel.
    snap->focusedElementScale = 1.0f;
    snap->unfocusedElementsScale = 0.5f;
    snap->shadeUnfocusedCharacters = true;
    snap->shadePercentage = 0.6f;
    for (auto* s : shades) snap->shadeImages.push_back(s);
    snap->Rebuild();  // with this test's settings, as scene data would have had them at creation
    back->GetComponent<eng::Button>()->onClick.Connect(snap, [snap] { snap->BackwardButtonPressed(); });
    forward->GetComponent<eng::Button>()->onClick.Connect(snap, [snap] { snap->ForwardButtonPressed(); });
    Step(2);
    return snap;
  }
  eng::SceneObject* MakeArrow(const std::string& name, eng::SceneObject* parent, float x) {
    eng::SceneObject* a = Make(name, parent);
    auto* rt = a->AddComponent<eng::RectTransform>();
    rt->SetSizeDelta({80, 80});
    // Both arrows sit 400 to the side and 200 below the centre, well clear of a viewport one cell
    // wide, so a tap on one cannot land on a cell.
    rt->SetAnchoredPosition({x, -200});
    a->AddComponent<eng::Image>();
    a->AddComponent<eng::Button>();
    return a;
  }
  /// A finger drags the list by `dx` over `frames` frames, rests, and lets go.
  void Drag(float dx, int frames = 12, int rest = 10) {
    eng::Vec2 start = Centre(scroll->gameObject());
    input->BeginTouch(1, start);
    Step(1);
    for (int i = 1; i <= frames; ++i) {
      // Moves in equal parts: -150 over 12 frames is 12.5 a frame. The loop includes the last
      // index, so the finger reaches the whole of dx before it rests.
      input->MoveTouch(1, start + eng::Vec2{dx * static_cast<float>(i) / static_cast<float>(frames), 0});
      Step(1);
    }
    Step(rest);  // held still: the drag's speed dies down
    // Let go at the point already reached, so the release adds no movement of its own.
    input->EndTouch(1, start + eng::Vec2{dx, 0});
    Step(1);
  }
  // False when the list is still moving after the given time, so a carousel that never comes to
  // rest fails the test and does not hang it.
  bool Settle(ScrollRectSnapController* s, double seconds = 5) {
    return StepUntil([&] { return !s->moving(); }, seconds);
  }
  static float Alpha(eng::SceneObject* arrow) { return arrow->GetComponent<eng::Image>()->color.a; }
  static bool Clickable(eng::SceneObject* arrow) { return arrow->GetComponent<eng::Button>()->interactable; }

  eng::ScrollRect* scroll = nullptr;
  eng::SceneObject* back = nullptr;
  eng::SceneObject* forward = nullptr;
  std::vector<eng::Image*> shades;
};

TEST_F(CarouselTest, SetUpMakesOneSnapPointPerCellAStepApartAndRestsOnTheFirst) {
  auto* s = Build(5);
  // Five 200-wide cells 20 apart: 1080 long, the first centred at 1080 / 2 - 100.
  EXPECT_EQ(s->snapPositions, (std::vector<float>{440, 220, 0, -220, -440}));
  // Half of the 220 from one snap point to the next.
  EXPECT_FLOAT_EQ(s->currentCharCheckTemp, 110);
  EXPECT_EQ(s->currentCharacter, 0);
  EXPECT_FLOAT_EQ(s->position(), 440);
  auto* view = scroll->GetComponent<eng::RectTransform>();
  EXPECT_EQ(view->sizeDelta(), (eng::Vec2{200, 100})) << "the viewport holds exactly one cell";
  EXPECT_TRUE(scroll->horizontal);
  EXPECT_FALSE(scroll->vertical);
  EXPECT_EQ(s->listOfCharacters[0]->localScale().x, 1.0f);
  EXPECT_EQ(s->listOfCharacters[1]->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(shades[0]->color.r, 1.0f);
  EXPECT_FLOAT_EQ(shades[3]->color.r, 0.6f);
}

struct DragCase {
  float dx;
  int settlesOn;
};

class CarouselDragTest : public CarouselTest, public ::testing::WithParamInterface<DragCase> {};

// The list starts at 440 and follows the finger. A drag of -80 leads to 360, nearer to 440 than to
// 220, so it returns to cell 0. One of -150 leads to 290, only 70 from 220, so cell 1 wins. One of
// -350 leads to 90, nearer to 0 than to 220, so cell 2 does. Drags beyond either end have no cell
// further out and settle on the first or last.
TEST_P(CarouselDragTest, ADragAndReleaseSettlesOnTheNearestCell) {
  auto* s = Build(5);
  Drag(GetParam().dx);
  ASSERT_TRUE(Settle(s));
  int k = GetParam().settlesOn;
  EXPECT_EQ(s->currentCharacter, k);
  EXPECT_FLOAT_EQ(s->position(), s->snapPositions[static_cast<size_t>(k)]) << "exactly on the cell";
  for (int i = 0; i < 5; ++i)
    EXPECT_FLOAT_EQ(s->listOfCharacters[static_cast<size_t>(i)]->localScale().x, i == k ? 1.0f : 0.5f) << i;
  EXPECT_FLOAT_EQ(shades[static_cast<size_t>(k)]->color.r, 1.0f) << "the cell in focus is brightest";
  // No speed may be left over, or the list would drift off the cell it has just reached.
  EXPECT_EQ(scroll->velocity(), (eng::Vec2{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Drags, CarouselDragTest,
                         ::testing::Values(DragCase{-80, 0},    // less than half a step: back to the first
                                           DragCase{-150, 1},   // past half a step: the next
                                           DragCase{-350, 2},   // one and a half steps and more
                                           DragCase{200, 0},    // pulled past the start: springs back
                                           DragCase{-1400, 4}),   // past the end: the last
                         [](const auto& info) {
                           const DragCase& c = info.param;
                           return std::string(c.dx < 0 ? "Left" : "Right") + std::to_string(static_cast<int>(std::abs(c.dx))) +
                                  "SettlesOn" + std::to_string(c.settlesOn);
                         });

TEST_F(CarouselTest, AFlungListSnapsOnlyOnceItHasSlowedBelowTheSnapSpeed) {
  auto* s = Build(5);
  // Sets the speed directly, without a finger, so the only thing that holds back the snap is how
  // fast the list is moving.
  scroll->SetVelocity({-150, 0});
  Step(1);
  EXPECT_FALSE(s->lerping) << "too fast to snap";
  float lastSpeed = 150;
  // The speed is read before each step, so when the loop ends it holds the value from just before
  // the snap began. The limit of 300 frames ends the loop if the list never slows down.
  for (int i = 0; i < 300 && !s->lerping; ++i) {
    lastSpeed = std::abs(scroll->velocity().x);
    Step(1);
  }
  ASSERT_TRUE(s->lerping);
  EXPECT_LT(lastSpeed, ScrollRectSnapController::kSnapSpeed);
  ASSERT_TRUE(Settle(s));
  // Which cell it reaches depends on how far the fling carried it, so the test asks only that the
  // position matches the cell reported.
  EXPECT_FLOAT_EQ(s->position(), s->snapPositions[static_cast<size_t>(s->currentCharacter)]);
}

// Each frame covers a fifth of what is left: 440, 352, 281.6 and so on. Such a series never
// arrives at 0 by itself, so the glide has to place the list on the target once the rest is small.
// That is why the final check asks for 0 itself, while the ones on the way allow a tolerance.
TEST_F(CarouselTest, TheGlideCoversItsFractionEachFrameAndEndsWithinAUnit) {
  auto* s = Build(5);
  s->lerpingSpeed = 0.2f;
  s->FocusOn(2, true);
  Step(1);
  EXPECT_NEAR(s->position(), 440 - 0.2f * 440, 0.01) << "a fifth of the way";
  Step(1);
  EXPECT_NEAR(s->position(), 440 * 0.8f * 0.8f, 0.01);
  ASSERT_TRUE(Settle(s));
  EXPECT_FLOAT_EQ(s->position(), 0);
  EXPECT_EQ(s->currentCharacter, 2);
}

TEST_F(CarouselTest, ArrowsStepOneCellGreyOutAtTheEndsAndLockForAMoment) {
  auto* s = Build(5);
  EXPECT_FLOAT_EQ(Alpha(back), 0.3f);
  EXPECT_FALSE(Clickable(back));
  EXPECT_FLOAT_EQ(Alpha(forward), 1.0f);
  // Called directly, because the greyed-out button no longer takes a tap. The controller has to
  // refuse the step by itself as well.
  s->BackwardButtonPressed();
  EXPECT_EQ(s->currentCharacter, 0) << "nothing before the first cell";
  EXPECT_FALSE(s->lerping);

  TapObject(forward);
  EXPECT_TRUE(s->buttonPressed);
  // Also goes past the button, so it is the controller's own lock that must swallow it. Had both
  // presses counted, the list would rest on cell 2.
  s->ForwardButtonPressed();  // a second press inside the 0.4 s lock
  ASSERT_TRUE(Settle(s));
  EXPECT_EQ(s->currentCharacter, 1) << "only the first press acted";
  EXPECT_FLOAT_EQ(Alpha(back), 1.0f);
  EXPECT_TRUE(Clickable(back));

  for (int i = 0; i < 3; ++i) {
    // Waits out the lock before each press; three accepted presses then lead from cell 1 to cell
    // 4, the last.
    Advance(ScrollRectSnapController::kArrowLockSeconds);
    TapObject(forward);
    ASSERT_TRUE(Settle(s));
  }
  EXPECT_EQ(s->currentCharacter, 4);
  EXPECT_FLOAT_EQ(Alpha(forward), 0.3f);
  EXPECT_FALSE(Clickable(forward));
  Advance(0.5);
  s->ForwardButtonPressed();
  EXPECT_EQ(s->currentCharacter, 4) << "nothing after the last cell";
}

// Three cells of 50 with gaps of 10 make 170, so the first snap point is 170 / 2 - 25 = 60 and the
// next ones follow 60 apart. Item k rests at point 2 - k: item 0 at -60, item 1 at 0. The order is
// turned round compared with a horizontal list, so an index must not be used directly on
// snapPositions here.
TEST_F(CarouselTest, AVerticalListRestsItemKAtTheMirroredSnapPoint) {
  auto* s = Build(3, false, {100, 50}, 10);
  EXPECT_EQ(s->snapPositions, (std::vector<float>{60, 0, -60}));
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_TRUE(scroll->vertical);
  EXPECT_FLOAT_EQ(s->position(), -60) << "item 0 at the last snap point";
  EXPECT_FLOAT_EQ(Alpha(back), 0.3f);
  EXPECT_FLOAT_EQ(Alpha(forward), 1.0f);
  s->ForwardButtonPressed();
  ASSERT_TRUE(Settle(s));
  EXPECT_EQ(s->currentCharacter, 1);
  EXPECT_FLOAT_EQ(s->position(), 0);
}

TEST_F(CarouselTest, WithNoCellsThereIsNothingToSnapOrStep) {
  auto* s = Build(0);
  EXPECT_TRUE(s->snapPositions.empty());
  EXPECT_FLOAT_EQ(Alpha(back), 0.3f);
  EXPECT_FLOAT_EQ(Alpha(forward), 0.3f);
  EXPECT_FALSE(Clickable(forward));
  // Goes through the ways to set the list in motion one after another: a finger, a slow fling that
  // would normally snap, both arrows and a jump to an index that does not exist. With no snap
  // points, each must leave the current index at 0 and start no glide.
  Drag(-100);
  scroll->SetVelocity({-40, 0});
  Step(10);
  s->ForwardButtonPressed();
  s->BackwardButtonPressed();
  s->FocusOn(3, true);
  Step(5);
  EXPECT_EQ(s->currentCharacter, 0);
  EXPECT_FALSE(s->lerping);
  EXPECT_FALSE(s->holdingRect) << "the per-frame steps do not run";
}

// ---------------------------------------------------------------- DynamicContentSize

TEST_F(CarouselTest, ContentSizingLinesTheChildrenUpAtTheEndOfTheFrame) {
  // Both directions go through the same numbers; only the axis that changes is swapped, and the
  // other side keeps its 300.
  for (bool vertical : {true, false}) {
    eng::SceneObject* list = Make(vertical ? "Column" : "Row");
    auto* rt = list->AddComponent<eng::RectTransform>();
    rt->SetSizeDelta({300, 300});
    for (int i = 0; i < 3; ++i) {
      eng::SceneObject* c = Make("Item" + std::to_string(i), list);
      // The sizes differ on purpose, 80, 90 and 100, and the scale is 2. Afterwards each child
      // measures 80 along the list at scale 1, so the first child's size has been used for the
      // others too.
      c->AddComponent<eng::RectTransform>()->SetSizeDelta({80 + 10.0f * i, 80 + 10.0f * i});
      c->SetLocalScale({2, 2, 1});
    }
    auto* sizing = list->AddComponent<DynamicContentSize>();
    sizing->isVertical = vertical;
    // Only requests the sizing. The size is checked straight after the call and again one frame
    // later to show that the work waits.
    sizing->SetSizeAndChildern();
    EXPECT_EQ(rt->sizeDelta(), (eng::Vec2{300, 300})) << "nothing before the end of the frame";
    Step(1);
    EXPECT_FLOAT_EQ(sizing->itemSize, 80);
    // 10 * (3 + 1) + 80 * 3 = 280, children 90 apart from 280 / 2 - 10 - 40 = 90.
    EXPECT_EQ(rt->sizeDelta(), vertical ? (eng::Vec2{300, 280}) : (eng::Vec2{280, 300}));
    for (int i = 0; i < 3; ++i) {
      eng::SceneObject* c = list->GetChild(static_cast<size_t>(i));
      // Gives 90, 0 and -90: the row is centred on its parent, with the first child at the
      // positive end.
      float p = 90 - 90.0f * i;
      EXPECT_EQ(c->localPosition().xy(), vertical ? (eng::Vec2{0, p}) : (eng::Vec2{p, 0})) << i;
      EXPECT_EQ(c->localScale(), (eng::Vec3{1, 1, 1}));
      auto* crt = c->GetComponent<eng::RectTransform>();
      EXPECT_FLOAT_EQ(vertical ? crt->rect().height : crt->rect().width, 80);
    }
  }
  eng::SceneObject* empty = Make("Empty");
  auto* rt = empty->AddComponent<eng::RectTransform>();
  // An odd size that the sizing would not produce by itself, so a list resized in spite of having
  // no children would show.
  rt->SetSizeDelta({50, 60});
  empty->AddComponent<DynamicContentSize>()->SetSizeAndChildern();
  Step(1);
  EXPECT_EQ(rt->sizeDelta(), (eng::Vec2{50, 60})) << "no children: unchanged";
}

}  // namespace
}  // namespace hc::test
