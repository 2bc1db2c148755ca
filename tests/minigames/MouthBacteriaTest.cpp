// The mouth-bacteria game through the real input path: the finger drags the
// light window by its grip over the dark mouth, lifts and taps the germs it
// lights; the throat spot can be soothed only in the light. Each germ counts
// once, and the mouth light's step is counted once, when both jobs of the
// panel are done, in either order.
#include "minigames/MouthBacteriaItemGameManager.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "minigames/Bacteria.h"
#include "minigames/BlacknesDragScript.h"
#include "minigames/MiniGameTestSupport.h"

namespace hc::test {
namespace {

// Full path from the scene root, as the JSON fields need it; the lookups through Any() use shorter
// tails such as "PopUps/Mouth". Its last part has to match the "name" given to the panel object in
// LoadMouth.
const char* const kPanel = "GameCanvas/Menus/PopUps/Mouth";

// The germ's shape matters to the tests: the outer object carries the tag that the spawn test
// counts, its first child Body carries the animator, and Picture is the 80 by 80 image that
// TapGerm aims at. The same builder makes the three placed germs and the inactive template GermT
// that the panel's "bacterias" list points to.
std::string Germ(const std::string& name, float x, float y) {
  return R"({"name": ")" + name + R"(", "tag": "Bacteria", "rect": )" + Rect(x, y, 80, 80) + R"(, "components": [
             {"type": "BoxCollider2D", "isTrigger": true, "size": [60, 60]}, {"type": "Bacteria"}], "children": [
             {"name": "Body", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestGerm"}], "children": [
               {"name": "Picture", "rect": )" + Rect(0, 0, 80, 80) + R"(, "components": [{"type": "Image"}]}]}]})";
}

class MouthBacteriaTest : public MiniGameFixture {
 public:
  // The base set-up runs first and writes the shared controllers that the panel also plays. The
  // germ states have no clips, since the tests only ask which state is current.
  void SetUp() override {
    MiniGameFixture::SetUp();
    WriteFile("Animations/TestGerm.controller.json",
              R"({"defaultState": "MouthBacteriaJump", "states": [{"name": "MouthBacteriaJump"},
                 {"name": "ExplosionAnimation"}, {"name": "MouthBacteriaSquashed"}]})");
  }
  /// The mouth light on the spot "Mouth"; the panel with three germs in a row
  /// at the top, a throat spot below them, the light at the lower left and
  /// the swab at the lower right.
  void LoadMouth(int toCatch = 3, float spawnEvery = 100) {
    // A std::string copy, because kPanel is a plain pointer and could not be joined to string
    // literals with +.
    const std::string p = kPanel;
    // The tool in the bar does no work on the spot itself: dropping it on Mouth opens the panel.
    // The panel's own light and swab are sub-items that name this tool as their parent.
    const std::string light = Tool("Light", 0, -240, R"("allTargetItems": ["GameCanvas/Injuries/Mouth"],
        "justDragToAppropriatePlace": true, "opensPopup": true, "justOpensPopup": true, "thisItemOpensMiniGame": true,
        "itemPopup": ")" + p + "\"");
    const std::string view = p + "/View";
    // Minimum and maximum creation time get the same value, so the spawn interval is exact; the
    // default of 100 seconds keeps new germs out of the tests that don't ask for them. The layout
    // keeps targets apart: the light's box reaches 60 from its centre and a germ's box 30, so
    // germs 300 apart are never lit together. The sore's collider starts disabled.
    const std::string panel = R"({"name": "Mouth", "rect": {}, "active": false, "components": [{"type": "Menu"},
        {"type": "Animator", "controller": "Animations/TestPopup"},
        {"type": "MouthBacteriaItemGameManager", "pointsForLevelComplete": )" + std::to_string(toCatch) + R"(,
         "minBacteriaCreationTime": )" + Num(spawnEvery) + R"(, "maxBacteriaCreationTime": )" + Num(spawnEvery) + R"(,
         "minBacteriaAnimationSpeed": 0.8, "maxBacteriaAnimationSpeed": 1.2, "squashSound": "",
         "bacterias": [")" + p + R"(/Templates/GermT"], "rootObjectsForBacterias": ")" + view + R"(/Germs",
         "topLeftBorderForBacteriaCreation": ")" + view + R"(/TopLeft", "bottomRightBorderForBacteriaCreation": ")" + view +
                              R"(/BottomRight",
         "parentItem": "GameCanvas/Bar/Inner/Light", "subitem": ")" + view + R"(/BlacknessHolder",
         "bacteriasNumberHolder": ")" + p + R"(/Count", "checkMark": ")" + p + R"(/Check",
         "closeButtonFinishedAnimationHolder": ")" + p + R"(/Button/Done",
         "item1": ")" + view + R"(/BlacknessHolder", "item2": ")" + view + R"(/Swab"}], "children": [
        {"name": "View", "rect": {}, "children": [
          {"name": "Germs", "rect": {}, "children": [)" + Germ("Germ1", -300, 150) + "," + Germ("Germ2", 0, 150) + "," +
                              Germ("Germ3", 300, 150) + R"(]},
          {"name": "TopLeft", "rect": )" + Rect(-400, 250, 10, 10) + R"(},
          {"name": "BottomRight", "rect": )" + Rect(-100, 50, 10, 10) + R"(},
          {"name": "Throats", "rect": {}, "children": [
            {"name": "Throat1", "rect": )" + Rect(0, -120, 100, 80) + R"(, "components": [
              {"type": "BoxCollider2D", "isTrigger": true, "size": [100, 80]}, {"type": "ThroatObject"}], "children": [
              {"name": "Sore", "rect": {}, "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [60, 60],
                "enabled": false}], "children": [{"name": "Indicator", "rect": {}, "active": false}]}]}]},
          {"name": "BlacknessHolder", "rect": )" + Rect(-500, -250, 120, 120) + R"(, "components": [
            {"type": "BlacknesDragScript", "draggingSpeed": 30, "offsetVector": [0, 90, 0]},
            {"type": "BoxCollider2D", "isTrigger": true, "size": [120, 120]},
            {"type": "HoldItemOverItem", "subItem": true, "parentItem": "GameCanvas/Bar/Inner/Light",
             "allTargetItems": [")" + view + R"(/Germs"], "finishedUsingItemMarkHolder": ")" + p + R"(/Check",
             "spotDoneSound": "", "toolDoneSound": ""}], "children": [
            {"name": "Grip", "rect": )" + Rect(0, -90, 60, 60) + R"(, "components": [{"type": "Image"}]}]},
          {"name": "Swab", "rect": )" + Rect(450, -250, 100, 100) + R"(, "components": [
            {"type": "Image", "color": [1, 1, 1, 0.05]}, {"type": "CanvasGroup"}, {"type": "ItemDragScript", "draggingSpeed": 30},
            {"type": "HoldItemOverItem", "subItem": true, "parentItem": "GameCanvas/Bar/Inner/Light",
             "allTargetItems": [")" + view + R"(/Throats/Throat1/Sore"],
             "allIndicatorImagesObjectHolders": [")" + view + R"(/Throats/Throat1/Sore/Indicator"], "progressTime": 0.3,
             "anim": ")" + view + R"(/Swab", "finishedUsingItemMarkHolder": ")" + view + R"(/Swab/TickMark",
             "spotDoneSound": "", "toolDoneSound": ""},
            {"type": "Animator", "controller": "Animations/TestTool"},
            {"type": "BoxCollider2D", "isTrigger": true, "size": [40, 40]}], "children": [
            {"name": "TickMark", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestTick"}]}]}]},
        {"name": "Count", "rect": )" + Rect(-500, 300, 80, 60) + R"(, "components": [{"type": "Text", "text": "3"}]},
        {"name": "Check", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestTick"}]},
        )" + PanelClose(p, "GameCanvas/Bar/Inner/Light", 560, 300, "Button") + R"(,
        {"name": "Templates", "rect": {}, "active": false, "children": [)" + Germ("GermT", 0, 0) + R"(]}]})";
    LoadOneToolLevel(Spot("Mouth", -200, 100), light, "Light", panel, PanelOpener(p, -560, 300));
    // The panel is opened by a real drop on the spot, not by Opener, so that finishing it can
    // count for the tool's spot.
    GrabOnto("Light", "Injuries/Mouth");
    Release();
    Advance(0.6);
    ASSERT_TRUE(Any("PopUps/Mouth")->activeSelf());
    game = Any("PopUps/Mouth")->GetComponent<MouthBacteriaItemGameManager>();
    ASSERT_NE(game, nullptr);
  }
  /// Drags the light by its grip until its window is over `spot`, then lifts the finger.
  void LightOver(const std::string& spot) {
    Press(PointOf("BlacknessHolder/Grip"));
    // The grip hangs 90 below the window's centre, so the finger has to stop 90 below the target.
    // For Germ1 at y 150 the finger goes to y 60 and the window ends up centred on the germ.
    MoveTo(PointOf(spot) - eng::Vec2{0, 90}, 10);
    // The window trails the finger at its dragging speed and stays put once let go, so it needs
    // these frames to catch up before the lift.
    Hold(20);
    Release();
  }
  void TapGerm(int n) { Tap(PointOf("Germs/Germ" + std::to_string(n) + "/Body/Picture")); }
  Bacteria* GermAt(int n) { return Any("Germs/Germ" + std::to_string(n))->GetComponent<Bacteria>(); }
  std::string Counter() { return Any("Mouth/Count")->GetComponent<eng::Text>()->text; }
  // The light window inside the panel, a sub-item with its own completion; ToolAt("Light") is the
  // parent tool in the bar.
  HoldItemOverItem* LightTool() { return Any("View/BlacknessHolder")->GetComponent<HoldItemOverItem>(); }
  // Handles just the three germs placed in the scene. Each one is lit before its tap, because a
  // tap in the dark is ignored.
  void CatchAllGerms() {
    for (int n = 1; n <= 3; ++n) {
      LightOver("Germs/Germ" + std::to_string(n));
      TapGerm(n);
      Step(2);
    }
  }
  // The light goes first, since the sore's collider is enabled only while lit. One finger can do
  // both jobs because the light stays where it was dropped. The hold has to outlast the swab's
  // progressTime of 0.3 seconds.
  void SootheTheThroat() {
    LightOver("Throats/Throat1");
    Press(PointOf("View/Swab"));
    MoveTo(PointOf("Throat1/Sore"), 10);
    Hold(40);
    Release();
    Advance(0.5);
  }
  // Not owned: it points into the loaded scene, is null until LoadMouth has opened the panel, and
  // is looked up again by each LoadMouth.
  MouthBacteriaItemGameManager* game = nullptr;
};

TEST_F(MouthBacteriaTest, AGermInTheDarkIgnoresTapsAndALitOneIsSquashedOnce) {
  LoadMouth();
  EXPECT_EQ(Counter(), "3");
  TapGerm(1);
  EXPECT_FALSE(GermAt(1)->alreadySquashed);
  // The score is static, shared by every instance of the manager, so this also checks that a
  // freshly loaded panel starts at zero.
  EXPECT_EQ(MouthBacteriaItemGameManager::points, 0);

  LightOver("Germs/Germ1");
  ASSERT_TRUE(GermAt(1)->visible);
  // The window centred at x -300 reaches x -240, while the box of Germ2 begins at x -30.
  EXPECT_FALSE(GermAt(2)->visible);
  // Let go, the light stays where the finger left it.
  const eng::Vec3 lightAt = Any("View/BlacknessHolder")->localPosition();
  Advance(0.5);
  EXPECT_NEAR(Any("View/BlacknessHolder")->localPosition().x, lightAt.x, 1e-3);
  TapGerm(1);
  EXPECT_TRUE(GermAt(1)->alreadySquashed);
  EXPECT_TRUE(Any("Germ1/Body")->GetComponent<eng::Animator>()->IsInState("ExplosionAnimation"));
  EXPECT_EQ(Counter(), "2");
  // The light is still over Germ1, so this tap is refused because the germ is already squashed,
  // not because it is dark.
  TapGerm(1);
  TapGerm(2);  // in the dark
  EXPECT_EQ(MouthBacteriaItemGameManager::points, 1);
  EXPECT_EQ(Counter(), "2");

  // Pausing the app lets the light go.
  Press(PointOf("BlacknessHolder/Grip"));
  Hold(2);
  auto* drag = Any("View/BlacknessHolder")->GetComponent<BlacknesDragScript>();
  ASSERT_TRUE(drag->isHoldingItem);
  // The finger is still down here, so only the pause can have ended the hold; the release comes
  // after the check.
  engine->BroadcastApplicationPause(true);
  EXPECT_FALSE(drag->isHoldingItem);
  Release();
}

TEST_F(MouthBacteriaTest, TheMouthLightsStepCountsOnceWhenTheGermsAndTheThroatAreBothDoneInEitherOrder) {
  for (bool germsFirst : {true, false}) {
    SCOPED_TRACE(germsFirst ? "germs first" : "throat first");
    ResetEngine();
    LoadMouth();
    // The log capture spans both passes of the loop, so lines from the first pass must be
    // subtracted in the second.
    const int doneBefore = DoneLines("MouthBacteriaItemGameManager");
    // The throat spot can be worked on only while the light is over it.
    auto* sore = Any("Throat1/Sore")->GetComponent<eng::Collider2D>();
    EXPECT_FALSE(sore->enabled());
    LightOver("Throats/Throat1");
    EXPECT_TRUE(sore->enabled());
    // Over Germ2 the window covers y 90 to 210, well above the throat spot, whose box ends at y
    // -80.
    LightOver("Germs/Germ2");
    EXPECT_FALSE(sore->enabled());

    if (germsFirst) {
      CatchAllGerms();
      // The game logs its end as soon as the germs are caught, while the level's step still waits
      // for the throat.
      EXPECT_EQ(DoneLines("MouthBacteriaItemGameManager") - doneBefore, 1);
      EXPECT_TRUE(LightTool()->CheckIfAllItemsAreFinished());
      EXPECT_TRUE(Any("Mouth/Check")->GetComponent<eng::Animator>()->IsInState("ItemDoneAnimation"));
      for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(Any("Germ" + std::to_string(n) + "/Body")->GetComponent<eng::Animator>()->IsInState("MouthBacteriaSquashed"));
      EXPECT_EQ(Controller()->reportedMissions, 0) << "the throat is not done yet";
      EXPECT_FALSE(Any("Button/Done")->activeSelf());
      SootheTheThroat();
    } else {
      SootheTheThroat();
      EXPECT_EQ(Controller()->reportedMissions, 0) << "the germs are not caught yet";
      CatchAllGerms();
    }
    EXPECT_EQ(Controller()->reportedMissions, 1);
    EXPECT_TRUE(ToolAt("Light")->CheckIfAllItemsAreFinished());
    EXPECT_TRUE(ToolAt("Light")->completionReported);
    EXPECT_TRUE(Any("Button/Done")->activeSelf());
    // Nothing counts twice: more taps, the panel shown again.
    TapGerm(1);
    Tap(PointOf("Mouth/Button"));
    Advance(0.6);
    ASSERT_FALSE(Any("PopUps/Mouth")->activeSelf());
    // Opener shows the panel without a new drop of the tool, so this checks that merely showing a
    // finished panel adds nothing.
    Tap(PointOf("Opener"));
    Advance(0.6);
    ASSERT_TRUE(Any("PopUps/Mouth")->activeSelf());
    EXPECT_TRUE(Any("Mouth/Check")->GetComponent<eng::Animator>()->IsInState("ItemDoneAnimation")) << "its tick shows again";
    EXPECT_EQ(MouthBacteriaItemGameManager::points, 3);
    EXPECT_EQ(Controller()->reportedMissions, 1);
    EXPECT_EQ(DoneLines("MouthBacteriaItemGameManager") - doneBefore, 1);
  }
}

TEST_F(MouthBacteriaTest, NewGermsPeekOutInTheirAreaButNeverMoreThanAreStillToCatch) {
  // Five to catch with three placed leaves room for two more; at one every 0.5 seconds, the two
  // seconds below are ample.
  LoadMouth(5, 0.5f);
  auto alive = [&] {
    int n = 0;
    for (auto& c : Any("View/Germs")->children()) n += c->CompareTag("Bacteria") ? 1 : 0;
    return n;
  };
  Advance(2.0);
  EXPECT_EQ(alive(), 5);
  // The placed germs are children 0 to 2, so the new ones are read at indices 3 and 4.
  for (size_t i = 3; i < 5; ++i) {
    eng::SceneObject* germ = Any("View/Germs")->GetChild(i);
    const eng::Vec3 p = germ->localPosition();
    // The limits are the positions of the TopLeft and BottomRight markers, with a small margin for
    // float rounding.
    EXPECT_GE(p.x, -400 - 1e-3);
    EXPECT_LE(p.x, -100 + 1e-3);
    EXPECT_GE(p.y, 50 - 1e-3);
    EXPECT_LE(p.y, 250 + 1e-3);
    auto* anim = germ->GetChild(0)->GetComponent<eng::Animator>();
    EXPECT_TRUE(anim->IsInState("MouthBacteriaJump"));
    EXPECT_GE(anim->speed, 0.8f);
    EXPECT_LE(anim->speed, 1.2f);
  }
  // Six more spawn intervals pass, so a missing cap would show up as extra germs.
  Advance(3.0);
  EXPECT_EQ(alive(), 5);
  // One caught: still five to see for the four left, so none comes.
  LightOver("Germs/Germ1");
  TapGerm(1);
  Advance(2.0);
  EXPECT_EQ(alive(), 5);
}

}  // namespace
}  // namespace hc::test
