// The tooth filling through the real input path: the filler tool is dropped
// on the cavity and opens the panel; one stroke of the finger over the six
// stars in order fills the tooth, and every way of breaking the stroke
// starts it again.
#include "minigames/ToothFillingGame.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "minigames/MiniGameTestSupport.h"

namespace hc::test {
namespace {

// The stars round a hole; a straight stroke from one to the next touches no other.
const eng::Vec2 kStars[] = {{-300, 0}, {-180, 150}, {0, 200}, {180, 150}, {300, 0}, {0, -150}};

class ToothFillingTest : public MiniGameFixture {
 public:
  void SetUp() override {
    MiniGameFixture::SetUp();
    WriteFile("Animations/TestTooth.controller.json",
              R"({"defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "Filling Animation"}]})");
    WriteFile("Animations/TestStar.controller.json",
              R"({"defaultState": "StarIdle", "states": [{"name": "StarIdle"}, {"name": "StarNext"}, {"name": "StarCollected"}]})");
  }
  void LoadTooth() {
    const std::string fill = "GameCanvas/Menus/PopUps/Fill";
    const std::string filler = Tool("Filler", 0, -240, R"("allTargetItems": ["GameCanvas/Injuries/Cavity"],
        "allIndicatorImagesObjectHolders": ["GameCanvas/Injuries/Cavity/Indicator"], "justDragToAppropriatePlace": true,
        "itemAnimatedWhenOverItem": true, "animationName": "ToolWork",
        "opensPopup": true, "justOpensPopup": true, "thisItemOpensMiniGame": true, "itemPopup": ")" + fill + "\"");
    std::string stars, starList;
    for (int n = 1; n <= 6; ++n) {
      const std::string name = "Star" + std::to_string(n);
      stars += R"({"name": ")" + name + R"(", "tag": "Star", "rect": )" + Rect(kStars[n - 1].x, kStars[n - 1].y, 60, 60) +
               R"(, "components": [{"type": "CanvasGroup"}, {"type": "BoxCollider2D", "isTrigger": true, "size": [40, 40]},
                 {"type": "Animator", "controller": "Animations/TestStar"}]},)";
      starList += std::string(n > 1 ? ", " : "") + "\"" + fill + "/Board/" + name + "\"";
    }
    const std::string panel = R"({"name": "Fill", "rect": {}, "active": false, "components": [{"type": "Menu"},
        {"type": "Animator", "controller": "Animations/TestPopup"}], "children": [
        {"name": "Board", "rect": {}, "components": [{"type": "ItemGame", "partOfPhase": true}], "children": [
          {"name": "Tooth", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestTooth"}]},
          {"name": "Hole", "rect": {}, "components": [{"type": "Image"}]},
          )" + stars + R"(
          {"name": "Filler", "rect": )" + Rect(0, -280, 10, 10) + R"(, "components": [
            {"type": "BoxCollider2D", "isTrigger": true, "size": [20, 20]},
            {"type": "ToothFillingGame", "stars": [)" + starList + R"(], "fillingAnimationHolder": ")" + fill + R"(/Board/Tooth",
             "closeButtonFinishedAnimationHolder": ")" + fill + R"(/Close/Done", "holeInToothImageHolder": ")" + fill + R"(/Board/Hole",
             "closeFillingWindowButton": ")" + fill + R"(/Close", "itemForThisGame": "GameCanvas/Bar/Inner/Filler",
             "starSound": "", "breakSound": ""}]}]},
        )" + PanelClose(fill, "GameCanvas/Bar/Inner/Filler", 520, 300) + "]}";
    const std::string opener = PanelOpener(fill, -560, 300);
    LoadOneToolLevel(Spot("Cavity", -200, 100), filler, "Filler", panel, opener);
    game = Any("Board/Filler")->GetComponent<ToothFillingGame>();
    ASSERT_NE(game, nullptr);
  }
  void OpenByTool() {
    GrabOnto("Filler", "Injuries/Cavity");
    Release();
    Advance(0.6);
    ASSERT_TRUE(Any("PopUps/Fill")->activeSelf());
  }
  void OpenByButton() {
    Tap(PointOf("Opener"));
    Advance(0.6);
    ASSERT_TRUE(Any("PopUps/Fill")->activeSelf());
  }
  /// The finger goes down on star `path[0]` and moves from star to star; `lift` ends the stroke.
  void Stroke(const std::vector<int>& path, bool lift = true) {
    Press(StarPoint(path[0]));
    Hold(3);
    for (size_t k = 1; k < path.size(); ++k) {
      MoveTo(StarPoint(path[k]), 10);
      Hold(3);
    }
    if (lift) Release();
  }
  eng::Vec2 StarPoint(int n) { return At(kStars[n - 1].x, kStars[n - 1].y); }
  float Alpha(int n) { return Any("Board/Star" + std::to_string(n))->GetComponent<eng::CanvasGroup>()->alpha; }
  eng::Button* CloseButton() { return Any("Fill/Close")->GetComponent<eng::Button>(); }
  ToothFillingGame* game = nullptr;
};

TEST_F(ToothFillingTest, OneStrokeOverTheSixStarsFillsTheToothAndTheSpotTheFillerOpenedItFrom) {
  LoadTooth();
  HoldItemOverItem* tool = ToolAt("Filler");
  OpenByTool();
  EXPECT_EQ(tool->activeGameobject.get(), nullptr);  // the tool has left its spot
  EXPECT_EQ(game->openerSpot(), 0);
  EXPECT_TRUE(Any("Board/Star1")->GetComponent<eng::Animator>()->IsInState("StarNext"));

  Stroke({1, 2, 3, 4, 5}, false);
  EXPECT_EQ(game->starsCollected, 5);
  EXPECT_FLOAT_EQ(Alpha(3), 0.5f);
  EXPECT_TRUE(Any("Board/Star6")->GetComponent<eng::Animator>()->IsInState("StarNext"));
  MoveTo(StarPoint(6), 10);
  Hold(3);
  ASSERT_TRUE(game->gameWon);
  EXPECT_TRUE(Any("Board/Tooth")->GetComponent<eng::Animator>()->IsInState("Filling Animation"));
  EXPECT_FALSE(CloseButton()->interactable);
  // Won: the filler no longer follows the finger, and lifting it resets nothing.
  const eng::Vec3 at = Any("Board/Filler")->position();
  MoveTo(At(0, 0), 8);
  EXPECT_NEAR(Any("Board/Filler")->position().x, at.x, 1e-4);
  Release();
  EXPECT_EQ(game->starsCollected, 5);

  // After 1 s the spot is done and the hole gone; after 3 s the step is counted and the panel may close.
  Advance(1.0);
  EXPECT_TRUE(tool->itemsDone[0]);
  EXPECT_NE(log.text().find("ITEM INDEX 0"), std::string::npos);
  EXPECT_FALSE(Any("Board/Hole")->GetComponent<eng::Image>()->enabled());
  EXPECT_EQ(Controller()->reportedMissions, 0);
  EXPECT_FALSE(CloseButton()->interactable);
  Advance(2.1);
  EXPECT_TRUE(CloseButton()->interactable);
  EXPECT_TRUE(Any("Fill/Close/Done")->activeSelf());
  EXPECT_EQ(Controller()->reportedMissions, 1);
  EXPECT_EQ(DoneLines("ToothFillingGame"), 1);
  Tap(PointOf("Fill/Close"));
  Advance(0.6);
  EXPECT_FALSE(Any("PopUps/Fill")->activeSelf());
}

TEST_F(ToothFillingTest, ABrokenStrokeStartsAgainFromTheFirstStar) {
  struct Case {
    const char* what;
    std::vector<int> path;  // one stroke
    bool lift;              // then the finger is lifted
    int collected;          // stars collected afterwards
  };
  const Case cases[] = {
      {"lifting the finger resets the stroke", {1, 2, 3, 4, 5}, true, 0},
      {"a skipped star breaks it", {1, 3}, false, 0},
      {"the sixth before the fifth breaks it", {1, 2, 3, 4, 6}, false, 0},
      {"touching a collected star again changes nothing", {1, 2, 1, 3}, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetEngine();
    LoadTooth();
    OpenByTool();
    Stroke(c.path, c.lift);
    EXPECT_EQ(game->starsCollected, c.collected);
    EXPECT_FALSE(game->gameWon);
    if (c.collected == 0) {
      for (int n = 1; n <= 6; ++n) EXPECT_FLOAT_EQ(Alpha(n), 1.0f) << "star " << n;
      EXPECT_EQ(game->lastColliderName, "");
      // The filler does not follow the finger again before the next press.
      if (!c.lift) {
        MoveTo(At(200, -100), 8);
        EXPECT_GT((ScreenOf(Any("Board/Filler")) - At(200, -100)).Length(), 30.0f);
        Release();
      }
    }
    // Lifted after the fifth, the sixth in a new stroke does not win.
    if (c.lift) {
      Stroke({6});
      EXPECT_FALSE(game->gameWon);
    }
    EXPECT_EQ(Controller()->reportedMissions, 0);
  }
  // After a broken stroke a new one from the first star wins.
  Release();
  Stroke({1, 2, 3, 4, 5, 6});
  EXPECT_TRUE(game->gameWon);
}

TEST_F(ToothFillingTest, APanelOpenedWhileTheFillerIsOnNoSpotIsWonMarksNothingAndCanStillBeClosed) {
  LoadTooth();
  OpenByButton();
  EXPECT_EQ(game->openerSpot(), -1);
  Stroke({1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(game->gameWon);
  Advance(3.2);
  EXPECT_NE(log.text().find("ITEM INDEX -1"), std::string::npos);
  EXPECT_NE(log.text().find("is unknown (index -1); it is not marked"), std::string::npos);
  EXPECT_FALSE(ToolAt("Filler")->itemsDone[0]);
  EXPECT_EQ(Controller()->reportedMissions, 1);
  EXPECT_TRUE(CloseButton()->interactable);
  Tap(PointOf("Fill/Close"));
  Advance(0.6);
  EXPECT_FALSE(Any("PopUps/Fill")->activeSelf());
}

}  // namespace
}  // namespace hc::test
