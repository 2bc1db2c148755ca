// The magic potion through the real input path: a touch on the potion flask
// opens the panel, the finger drags flasks from the shelf onto the blender;
// a potion the recipe asks for ticks its entry, any other (or one poured
// twice) spoils the brew and a new recipe of three is drawn, nothing
// counted; three ticks win once and turn the flask into a held tool that
// counts its own step on the patient.
#include "minigames/MagicPotionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "minigames/ClickItem.h"
#include "minigames/MiniGameTestSupport.h"
#include "minigames/PotionScript.h"
#include "treatment/LevelManager.h"

namespace hc::test {
namespace {

// Scene path of the panel that LoadBrew builds. The JSON references to its parts are made from it,
// so the panel's name "Brew" and the shorter lookups such as "PopUps/Brew" have to change with it.
constexpr const char* kPanel = "GameCanvas/Menus/PopUps/Brew";
// One more than the three recipe entries, so at least one flask is always outside the recipe and
// NotInRecipe has something to return.
constexpr int kBottles = 4;

// Holds one loaded level with the panel already open. The recipe is drawn by the manager, so the
// tests read it back through Recipe() and never assume which potions it names.
class MagicPotionTest : public MiniGameFixture {
 public:
  void SetUp() override {
    MiniGameFixture::SetUp();
    WriteFile("Animations/TestEntry.controller.json",
              R"({"defaultState": "MissionPotionIdle", "states": [{"name": "MissionPotionIdle"}, {"name": "MissionPotionUsed"}]})");
    WriteFile("Animations/TestCard.controller.json",
              R"({"defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "SwapMissionPotions"}]})");
    WriteFile("Animations/TestFlask.controller.json",
              R"({"defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "PotionPour"}, {"name": "PotionAppear"}]})");
  }
  // Flask `n` has potionIndex `n`, which lets a number read from the recipe be used directly to
  // pick a flask. The centres are 110 apart and the flasks 80 wide (x = -450, -340, -230, -120),
  // so a press on one centre cannot touch its neighbour.
  static std::string Bottle(int n) {
    return R"({"name": "Potion)" + std::to_string(n) + R"(", "rect": )" + Rect(-450 + 110 * n, -150, 80, 100) + R"(,
             "components": [{"type": "Image"}, {"type": "ItemDragScript", "draggingSpeed": 30, "returnToStartPosition": true},
               {"type": "PotionScript", "potionIndex": )" + std::to_string(n) + R"(},
               {"type": "Animator", "controller": "Animations/TestFlask"},
               {"type": "BoxCollider2D", "isTrigger": true, "size": [40, 40], "enabled": false}],
             "children": [{"name": "Stream", "rect": {}, "components": [{"type": "ParticleSystem", "playOnAwake": false,
               "startColor": [0.2, 0.4, 1, 1]}]}]})";
  }
  // An entry is a PotionScript with `potion` false and no potionIndex of its own; the number that
  // Recipe() reads comes from the manager's draw.
  static std::string EntryJson(int k) {
    return R"({"name": "Entry)" + std::to_string(k) + R"(", "rect": )" + Rect(-100 + 100 * k, 0, 60, 80) + R"(,
             "components": [{"type": "Image", "raycastTarget": false}, {"type": "PotionScript", "potion": false},
               {"type": "Animator", "controller": "Animations/TestEntry"}]})";
  }
  void LoadBrew() {
    const std::string p = kPanel;
    std::string flask = Tool("Flask", 0, -240, R"("allTargetItems": ["GameCanvas/Injuries/Blister"], "progressTime": 0.2)");
    // ClickItem is spliced in ahead of the tool's Animator. If Tool() stopped writing that exact
    // text, find would return npos and insert would throw, so a mismatch cannot pass unnoticed.
    flask.insert(flask.find(R"({"type": "Animator")"), R"({"type": "ClickItem",
        "actualItemGraphics": "GameCanvas/Bar/Inner/Flask/Real", "miniGameNotPlayedGraphics": "GameCanvas/Bar/Inner/Flask/Before",
        "miniGamePanel": ")" + p + R"("}, )");
    // The last "]}" closes the tool's list of children. The inserted text starts with a comma, so
    // that list must already hold a child.
    flask.insert(flask.rfind("]}"), R"(, {"name": "Real", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestTool"}]},
        {"name": "Before", "rect": {}})");
    std::string bottles, bottleRefs;
    // Both strings grow in the same order, so place `n` in potionObjects is the flask with
    // potionIndex `n`.
    for (int n = 0; n < kBottles; ++n) {
      bottles += (n ? "," : "") + Bottle(n);
      bottleRefs += std::string(n ? ", " : "") + "\"" + p + "/Shelf/Potion" + std::to_string(n) + "\"";
    }
    // The blender's rect is only 10 by 10; its 160 by 200 trigger collider is the area that takes
    // a flask. The wand button sits two levels below "Auto" because the tests tell two things
    // apart: using the wand hides the button itself, while winning hides the whole of "Auto".
    const std::string panel = R"({"name": "Brew", "rect": {}, "active": false, "components": [{"type": "Menu"},
        {"type": "Animator", "controller": "Animations/TestPopup"},
        {"type": "MagicPotionManager", "potionsDraggingSpeed": 30, "item": "GameCanvas/Bar/Inner/Flask",
         "missionItems": [")" + p + R"(/Card/Entry0", ")" + p + R"(/Card/Entry1", ")" + p + R"(/Card/Entry2"],
         "potionObjects": [)" + bottleRefs + R"(], "potionPouringPosition": ")" + p + R"(/PourHere",
         "liquidImage1": ")" + p + R"(/Liquid", "liquidImage2": ")" + p + R"(/Liquid", "liquidImage3": ")" + p + R"(/Liquid",
         "blender": ")" + p + R"(/BlenderImage", "closeButton": ")" + p + R"(/Close",
         "closeButtonFinishedAnimationHolder": ")" + p + R"(/Close/Done", "makePotionAutomaticallyButton": ")" + p +
        R"(/Auto/Frame/Magic", "pourSound": "", "tickSound": "", "puffSound": "", "doneSound": ""},
        {"type": "ItemGame", "partOfPhase": false}], "children": [
        {"name": "Card", "rect": )" + Rect(-250, 200, 10, 10) + R"(, "components": [{"type": "Animator", "controller": "Animations/TestCard"}],
         "children": [)" + EntryJson(0) + "," + EntryJson(1) + "," + EntryJson(2) + R"(]},
        {"name": "Shelf", "rect": {}, "children": [)" + bottles + R"(]},
        {"name": "Liquid", "rect": )" + Rect(300, -100, 100, 100) + R"(, "components": [{"type": "Image", "raycastTarget": false}]},
        {"name": "BlenderImage", "rect": )" + Rect(300, -100, 10, 10) + R"(, "components": [
          {"type": "BoxCollider2D", "isTrigger": true, "size": [160, 200]}]},
        {"name": "PourHere", "rect": )" + Rect(380, 100, 10, 10) + R"(},
        {"name": "Auto", "rect": {}, "children": [{"name": "Frame", "rect": {}, "children": [{"name": "Magic", "rect": )" +
        Rect(100, 250, 80, 80) + R"(, "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": ")" + p +
        R"(", "component": "MagicPotionManager", "method": "WatchVideoForAutomaticalyCreatePotion"}]}]}]}]},
        )" + PanelClose(p, "GameCanvas/Bar/Inner/Flask", 560, 300) + "]}";
    // The flask opens the panel by itself, so a plain filler object goes where the bone puzzle
    // passes its opener button.
    LoadOneToolLevel(Spot("Blister", -200, 100), flask, "Flask", panel, "{\"name\": \"Filler\", \"rect\": {}}");
    game = Any("PopUps/Brew")->GetComponent<MagicPotionManager>();
    ASSERT_NE(game, nullptr);
    // A touch on the flask opens its panel.
    Tap(PointOf("Inner/Flask"));
    ASSERT_TRUE(Any("PopUps/Brew")->activeSelf());
    // The panel needs a moment after the touch before gameStarted is set, and the tests begin
    // dragging as soon as this method returns.
    Advance(0.5);
    ASSERT_TRUE(game->gameStarted);
  }
  PotionScript* Entry(int k) { return game->missionItems[k]->GetComponent<PotionScript>(); }
  std::vector<int> Recipe() {
    std::vector<int> r;
    for (int k = 0; k < 3; ++k) r.push_back(Entry(k)->potionIndex);
    return r;
  }
  int Ticks() {
    int n = 0;
    for (int k = 0; k < 3; ++k) n += Entry(k)->potionUsed;
    return n;
  }
  // Returns the lowest flask number that no entry asks for: with the recipe 2, 0, 3, number 0 is
  // found, 1 is not, and 1 is returned. Three entries cannot cover four flasks, so -1 would only
  // come up with a smaller kBottles.
  int NotInRecipe() {
    std::vector<int> r = Recipe();
    for (int n = 0; n < kBottles; ++n)
      if (std::find(r.begin(), r.end(), n) == r.end()) return n;
    return -1;
  }
  eng::SceneObject* BottleObj(int n) { return Any("Brew/Shelf/Potion" + std::to_string(n)); }
  /// Drags flask `n` to `to` and lets go; then the pour (if any) plays out.
  void DragFlask(int n, eng::Vec2 to, double after = 3.0) {
    Press(ScreenOf(BottleObj(n)));
    MoveTo(to, 12);
    Hold(4);
    Release();
    Advance(after);
  }
  void Pour(int n, double after = 3.0) { DragFlask(n, PointOf("Brew/BlenderImage"), after); }
  /// Steps frames until `done` holds; false when it did not within `seconds`.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    // Counts 60 steps to the second, so 3 s allows 180 steps. The condition is tested before each
    // step, so one that already holds costs no frame, and once more after the last step.
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  MagicPotionManager* game = nullptr;
};

TEST_F(MagicPotionTest, AWrongPotionOrOnePouredTwiceSpoilsTheBrewAndDrawsANewRecipeCountingNothing) {
  LoadBrew();
  const std::vector<int> first = Recipe();
  EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 3u) << "three different potions";
  Pour(first[0]);
  EXPECT_EQ(Ticks(), 1);
  EXPECT_TRUE(game->missionItems[0]->GetComponent<eng::Animator>()->IsInState("MissionPotionUsed"));

  // With no wait after the release the test can catch the blocking flag going up. After the usual
  // 3 s the swap might already be over, and the wait for true would fail.
  Pour(NotInRecipe(), 0);
  EXPECT_TRUE(StepUntil([&] { return game->makingPotionAutomatically; }, 3)) << "the shelf is blocked while the card swaps";
  EXPECT_EQ(Ticks(), 1) << "the old recipe shows until the card turns";
  EXPECT_TRUE(StepUntil([&] { return !game->makingPotionAutomatically; }, 3));
  EXPECT_TRUE(Any("Brew/Card")->GetComponent<eng::Animator>()->IsInState("SwapMissionPotions"));
  EXPECT_FALSE(game->makingPotionAutomatically);
  EXPECT_EQ(Ticks(), 0) << "a new recipe starts with no ticks";
  // Read again because the entries now carry new numbers. The new recipe may share potions with
  // the first, so the two are not compared.
  const std::vector<int> second = Recipe();
  EXPECT_EQ(std::set<int>(second.begin(), second.end()).size(), 3u);
  for (int k = 0; k < 3; ++k)
    EXPECT_TRUE(game->missionItems[k]->GetComponent<eng::Animator>()->IsInState("MissionPotionIdle"));

  // A recipe potion poured twice: the second pour finds nothing to tick.
  Pour(second[1]);
  EXPECT_EQ(Ticks(), 1);
  // This potion is still on the card, but its entry is already ticked, so the pour is treated like
  // a wrong one.
  Pour(second[1], 0);
  EXPECT_TRUE(StepUntil([&] { return game->makingPotionAutomatically; }, 3));
  EXPECT_TRUE(StepUntil([&] { return !game->makingPotionAutomatically; }, 3));
  EXPECT_EQ(Ticks(), 0);
  EXPECT_FALSE(game->gameFinished);
  EXPECT_EQ(Controller()->reportedMissions, 0);
  EXPECT_EQ(DoneLines("MagicPotionManager"), 0);
  EXPECT_FALSE(ToolAt("Flask")->GetComponent<ClickItem>()->miniGameCompleted);
}

TEST_F(MagicPotionTest, TheRecipeWinsOnceAndTheFlaskBecomesAHeldToolThatCountsItsOwnStep) {
  LoadBrew();
  // Recipe() is evaluated once, before the first pour, and each Pour waits 3 s so that one flask
  // is finished before the next is grabbed.
  for (int n : Recipe()) Pour(n);
  EXPECT_TRUE(game->gameFinished);
  EXPECT_EQ(DoneLines("MagicPotionManager"), 1);
  EXPECT_FALSE(game->blender->GetComponent<eng::Collider2D>()->enabled()) << "the blender takes no more flasks";
  EXPECT_FALSE(Any("Brew/Auto")->activeSelf());
  EXPECT_TRUE(Any("Brew/Close/Done")->activeSelf());
  auto* click = ToolAt("Flask")->GetComponent<ClickItem>();
  EXPECT_TRUE(click->miniGameCompleted);
  EXPECT_EQ(Controller()->reportedMissions, 0) << "the brew itself counts nothing";
  // After the win a flask dropped on the blender pours nothing.
  const eng::Vec3 home = BottleObj(0)->localPosition();
  // Flask 0 may or may not have been in the recipe; the result is the same, since the blender's
  // collider is off after the win.
  Pour(0);
  EXPECT_FALSE(BottleObj(0)->GetComponent<PotionScript>()->pouring);
  EXPECT_NEAR(BottleObj(0)->localPosition().x, home.x, 1);
  EXPECT_EQ(DoneLines("MagicPotionManager"), 1);

  Tap(PointOf("Brew/Close"));
  Advance(0.6);
  EXPECT_FALSE(Any("PopUps/Brew")->activeSelf());
  GrabOnto("Flask", "Injuries/Blister");
  Hold(30);
  Release();
  Advance(1);
  EXPECT_EQ(Controller()->reportedMissions, 1);
}

TEST_F(MagicPotionTest, TheMagicWandPoursOnlyTheUntickedPotionsAndOnlyAfterAWatchedVideo) {
  std::vector<std::function<void(bool)>> asked;
  RewardedVideoRequester() = [&](const std::string& tag, std::function<void(bool)> done) {
    EXPECT_EQ(tag, "Potion");
    asked.push_back(std::move(done));
  };
  // The requester's lambda refers to the local `asked`, so it must be removed before that vector
  // is gone. Declared later, `restore` is destroyed first, also when an ASSERT leaves the test
  // early.
  struct Restore {
    ~Restore() { RewardedVideoRequester() = nullptr; }
  } restore;
  LoadBrew();
  const std::vector<int> recipe = Recipe();
  Pour(recipe[0]);
  ASSERT_EQ(Ticks(), 1);

  Tap(PointOf("Brew/Auto/Frame/Magic"));
  ASSERT_EQ(asked.size(), 1u);
  asked[0](false);
  Advance(3);
  EXPECT_EQ(Ticks(), 1) << "no video watched, no potion poured";
  EXPECT_TRUE(Any("Brew/Auto/Frame/Magic")->activeSelf());

  // After a refused video the wand asks anew, and the second callback is the one answered with
  // true.
  Tap(PointOf("Brew/Auto/Frame/Magic"));
  ASSERT_EQ(asked.size(), 2u);
  asked[1](true);
  EXPECT_FALSE(Any("Brew/Auto/Frame/Magic")->activeSelf()) << "the wand is used up";
  bool tickedPouredAgain = false;
  EXPECT_TRUE(StepUntil([&] {
    // `pouring` is true only for a while, so it is sampled on every frame; a look at the end would
    // miss a pour that had come and gone.
    tickedPouredAgain |= BottleObj(recipe[0])->GetComponent<PotionScript>()->pouring;
    return game->gameFinished;
  }, 8));
  EXPECT_FALSE(tickedPouredAgain) << "the potion already in the brew is not poured again";
  EXPECT_EQ(Ticks(), 3);
  Advance(2);
  EXPECT_EQ(DoneLines("MagicPotionManager"), 1);
  EXPECT_TRUE(ToolAt("Flask")->GetComponent<ClickItem>()->miniGameCompleted);
}

TEST_F(MagicPotionTest, AFlaskLetGoBesideTheBlenderFliesHomeAndNoOtherIsTakenWhileOnePours) {
  LoadBrew();
  const eng::Vec3 home = BottleObj(1)->localPosition();
  DragFlask(1, At(100, 250));
  EXPECT_FALSE(BottleObj(1)->GetComponent<PotionScript>()->pouring);
  EXPECT_NEAR(BottleObj(1)->localPosition().x, home.x, 1);
  EXPECT_NEAR(BottleObj(1)->localPosition().y, home.y, 1);
  EXPECT_EQ(Ticks(), 0);

  // A wait of only 0.2 s leaves flask 0 still pouring. The ASSERT below makes sure of it, as the
  // rest of the test would prove nothing otherwise.
  DragFlask(0, PointOf("Brew/BlenderImage"), 0.2);
  ASSERT_TRUE(game->pouringSequenceStarted);
  const eng::Vec3 before = BottleObj(2)->localPosition();
  // Done by hand instead of with DragFlask because the position has to be checked while the finger
  // is still down; after the release a flask would fly home anyway.
  Press(ScreenOf(BottleObj(2)));
  MoveTo(PointOf("Brew/BlenderImage"), 10);
  EXPECT_NEAR(BottleObj(2)->localPosition().x, before.x, 1) << "the shelf waits for the pour";
  Release();
  // Long enough for flask 0 to finish whether or not the recipe asked for it, so the last check
  // shows that the shelf is released again.
  Advance(4);
  EXPECT_FALSE(BottleObj(2)->GetComponent<PotionScript>()->pouring);
  EXPECT_FALSE(game->pouringSequenceStarted);
}

}  // namespace
}  // namespace hc::test
