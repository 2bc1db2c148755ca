// Needle stitching through the real input path: the needle tool dropped on
// the cut opens the panel, the finger draws each stitch line from its start
// point to its end point with the needle following, and the third stitch
// closes the wound: the tool's spot is marked, shows its sewn look, and the
// step is counted exactly once, whichever path reports it.
#include "minigames/NeedleControls.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "minigames/MiniGameTestSupport.h"
#include "minigames/NeedleScript.h"

namespace hc::test {
namespace {

constexpr const char* kPanel = "GameCanvas/Menus/PopUps/Sew";

class NeedleStitchTest : public MiniGameFixture {
 public:
  void SetUp() override {
    MiniGameFixture::SetUp();
    WriteFile("Animations/TestWound.controller.json",
              R"({"defaultState": "Empty", "states": [{"name": "Empty"}, {"name": "FirstStich"}, {"name": "SecondStich"},
                 {"name": "ThirdStich"}]})");
    // "Stiched" switches the line's thread on, as the game's own clip does.
    WriteFile("Animations/TestLine.controller.json",
              R"({"defaultState": "Empty", "states": [{"name": "Empty", "clip": "Off"}, {"name": "Stiched", "clip": "On"}],
                 "clips": {"Off": {"length": 0.1, "tracks": [{"path": "Sewn", "property": "image.enabled", "keys": [[0, false]]}]},
                           "On": {"length": 0.1, "tracks": [{"path": "Sewn", "property": "image.enabled", "keys": [[0, true]]}]}}})");
  }
  /// The cut: its first child holds the open look and the sewn look.
  static std::string Cut(float x, float y) {
    return R"({"name": "Cut", "rect": )" + Rect(x, y, 80, 80) + R"(, "components": [
             {"type": "BoxCollider2D", "isTrigger": true, "size": [80, 80]}], "children": [
             {"name": "Look", "rect": {}, "children": [
               {"name": "Open", "rect": {}, "components": [{"type": "Image", "raycastTarget": false}]},
               {"name": "Sewn", "rect": {}, "components": [{"type": "Image", "enabled": false, "raycastTarget": false}]}]},
             {"name": "Indicator", "rect": {}},
             {"name": "AnimationHolder", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestSpot"}]},
             {"name": "ParticleHolder", "rect": {}}]})";
  }
  /// Stitch line k across the panel at height y: start point at x -150, end point at x 150.
  static std::string Line(int k, float y) {
    const std::string n = std::to_string(k);
    return R"({"name": "Line)" + n + R"(", "rect": )" + Rect(0, y, 10, 10) + R"(, "components": [
             {"type": "Animator", "controller": "Animations/TestLine"}], "children": [
             {"name": "Guide", "rect": {}},
             {"name": "Sewn", "rect": {}, "components": [{"type": "Image", "enabled": false, "raycastTarget": false}]},
             {"name": "Collider)" + n + R"(1", "rect": )" + Rect(-150, 0, 10, 10) + R"(, "components": [
               {"type": "BoxCollider2D", "isTrigger": true, "size": [40, 40]}]},
             {"name": "Collider)" + n + R"(2", "rect": )" + Rect(150, 0, 10, 10) + R"(, "components": [
               {"type": "BoxCollider2D", "isTrigger": true, "size": [40, 40]}]}]})";
  }
  void LoadStitching(bool partOfPhase) {
    const std::string p = kPanel;
    const std::string needle = Tool("Needle", 0, -240, R"("allTargetItems": ["GameCanvas/Injuries/Cut"],
        "justDragToAppropriatePlace": true, "opensPopup": true, "justOpensPopup": true, "thisItemOpensMiniGame": true,
        "itemPopup": ")" + p + "\"");
    const std::string panel = R"({"name": "Sew", "rect": {}, "active": false, "components": [{"type": "Menu"},
        {"type": "Animator", "controller": "Animations/TestPopup"},
        {"type": "NeedleControls", "needleMovementSpeed": 12, "needleItem": "GameCanvas/Bar/Inner/Needle",
         "threads": [")" + p + R"(/Turn/Line1", ")" + p + R"(/Turn/Line2", ")" + p + R"(/Turn/Line3"],
         "needle": ")" + p + R"(/Needle", "woundAnimationHolder": ")" + p + R"(/Turn/Wound",
         "closeButtonFinishedAnimationHolder": ")" + p + R"(/Close/Done", "stitchSound": "", "doneSound": ""},
        {"type": "ItemGame", "partOfPhase": )" + (partOfPhase ? "true" : "false") + R"(}], "children": [
        {"name": "Skin", "rect": )" + Rect(0, 0, 1000, 600) + R"(, "components": [{"type": "Image"},
          {"type": "EventTrigger", "triggers": [
            {"event": "PointerDown", "calls": [{"target": ")" + p + R"(", "component": "NeedleControls", "method": "MouseDown"}]},
            {"event": "PointerUp", "calls": [{"target": ")" + p + R"(", "component": "NeedleControls", "method": "MouseUp"}]}]}]},
        {"name": "Turn", "rect": {}, "children": [
          {"name": "Wound", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestWound"}]},
          )" + Line(1, 150) + "," + Line(2, 0) + "," + Line(3, -150) + R"(]},
        {"name": "Needle", "rect": )" + Rect(400, -250, 10, 10) + R"(, "components": [
          {"type": "BoxCollider2D", "isTrigger": true, "size": [20, 20], "enabled": false}, {"type": "NeedleScript"}]},
        )" + PanelClose(p, "GameCanvas/Bar/Inner/Needle", 560, 300) + "]}";
    LoadOneToolLevel(Cut(-200, 100), needle, "Needle", panel, PanelOpener(p, -560, 300));
    game = Any("PopUps/Sew")->GetComponent<NeedleControls>();
    tool = ToolAt("Needle");
    ASSERT_NE(game, nullptr);
  }
  void OpenWithTheNeedle() {
    GrabOnto("Needle", "Injuries/Cut");
    Release();
    ASSERT_TRUE(Any("PopUps/Sew")->activeSelf());
    Advance(0.6);  // the set-up waits 0.2 s
    ASSERT_TRUE(game->playing());
  }
  eng::Vec2 Point(const std::string& name) { return PointOf("Sew/Turn/" + name); }
  /// Finger down at `from`, waits for the needle, draws to `to` and lifts.
  void Stroke(const std::string& from, const std::string& to) {
    Press(Point(from));
    Hold(40);
    MoveTo(Point(to), 40);
    Hold(20);
    Release();
  }
  std::string WoundState() {
    auto* a = Any("Sew/Turn/Wound")->GetComponent<eng::Animator>();
    for (const char* s : {"Empty", "FirstStich", "SecondStich", "ThirdStich"})
      if (a->IsInState(s)) return s;
    return "?";
  }
  bool Shows(const std::string& path) { return Any(path)->GetComponent<eng::Image>()->enabled(); }
  NeedleControls* game = nullptr;
  HoldItemOverItem* tool = nullptr;
};

class NeedleCountTest : public NeedleStitchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NeedleCountTest, ThreeStitchesCloseTheWoundItsSpotShowsTheSewnLookAndTheStepCountsOnce) {
  LoadStitching(GetParam());
  OpenWithTheNeedle();
  Stroke("Line1/Collider11", "Line1/Collider12");
  EXPECT_EQ(game->threadsPatched, 1);
  EXPECT_EQ(WoundState(), "FirstStich");
  EXPECT_TRUE(Shows("Sew/Turn/Line1/Sewn"));
  // The same line again sews nothing; an end point after another line's start point neither.
  Stroke("Line1/Collider11", "Line1/Collider12");
  Stroke("Line2/Collider21", "Line1/Collider12");
  EXPECT_EQ(game->threadsPatched, 1);
  EXPECT_FALSE(Shows("Sew/Turn/Line2/Sewn"));
  // Any order: line 3 before line 2.
  Stroke("Line3/Collider31", "Line3/Collider32");
  EXPECT_EQ(WoundState(), "SecondStich");
  EXPECT_EQ(Controller()->reportedMissions, 0);
  Stroke("Line2/Collider21", "Line2/Collider22");
  EXPECT_EQ(game->threadsPatched, 3);
  EXPECT_EQ(WoundState(), "ThirdStich");
  Advance(3);
  EXPECT_TRUE(tool->itemsDone[0]);
  EXPECT_FALSE(Shows("Injuries/Cut/Look/Open"));
  EXPECT_TRUE(Shows("Injuries/Cut/Look/Sewn"));
  EXPECT_TRUE(Any("Sew/Close/Done")->activeSelf());
  EXPECT_EQ(Controller()->reportedMissions, 1) << "counted by one path only";
  EXPECT_EQ(Controller()->phaseQuestsCompleted[0], 1);
  EXPECT_EQ(DoneLines("NeedleControls"), 1);
  // Calling the completion again (a scene binding) counts nothing more.
  game->GameCompleted();
  Advance(3);
  EXPECT_EQ(Controller()->reportedMissions, 1);
}

INSTANTIATE_TEST_SUITE_P(ReportedBy, NeedleCountTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "TheGame" : "TheTool"); });

TEST_F(NeedleStitchTest, ANeedleThatLagsBehindAFastFingerDoesNotSew) {
  LoadStitching(false);
  OpenWithTheNeedle();
  auto* box = Any("Sew/Needle")->GetComponent<eng::Collider2D>();
  EXPECT_FALSE(box->enabled());
  Press(Point("Line1/Collider11"));
  Step();
  EXPECT_FALSE(box->enabled()) << "still far behind the finger";
  Hold(40);
  EXPECT_TRUE(box->enabled());
  MoveTo(Point("Line1/Collider12"), 2);  // too fast to follow
  EXPECT_FALSE(box->enabled());
  Release();
  Advance(1);
  EXPECT_EQ(game->threadsPatched, 0);
  // The start point survives the lifted finger: the next stroke from near the end finishes the line.
  EXPECT_EQ(Any("Sew/Needle")->GetComponent<NeedleScript>()->lastColliderName, "Collider11");
}

TEST_F(NeedleStitchTest, APanelOpenedWithoutTheNeedleOnTheCutFinishesButMarksNothing) {
  LoadStitching(false);
  Tap(PointOf("Opener"));
  Advance(0.6);
  ASSERT_TRUE(game->playing());
  EXPECT_EQ(game->woundIndex, -1);
  for (int k = 1; k <= 3; ++k)
    Stroke("Line" + std::to_string(k) + "/Collider" + std::to_string(k) + "1",
           "Line" + std::to_string(k) + "/Collider" + std::to_string(k) + "2");
  Advance(3);
  EXPECT_EQ(game->threadsPatched, 3);
  EXPECT_FALSE(tool->itemsDone[0]);
  EXPECT_TRUE(Shows("Injuries/Cut/Look/Open"));
  EXPECT_EQ(Controller()->reportedMissions, 0);
  EXPECT_TRUE(Any("Sew/Close/Done")->activeSelf()) << "the panel can still be closed";
}

}  // namespace
}  // namespace hc::test
