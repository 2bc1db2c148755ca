// The held tool through the real input path: a scripted finger presses the
// tool, drags it onto its spots, holds, rubs and lets go; the trigger physics
// and the level controller do the rest.
#include "treatment/HoldItemOverItem.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "treatment/Menu.h"
#include "treatment/MenuManager.h"
#include "engine/audio/WavFile.h"
#include "treatment/GameSound.h"
#include "treatment/TreatmentTestSupport.h"

namespace hc::test {
namespace {

class HeldToolTest : public TreatmentFixture {
 public:
  /// One phase of `count` completions with the given tools (allItems: index 0
  /// is a camera placeholder, then the tools in order).
  void LoadTools(const std::string& spots, const std::vector<std::pair<std::string, std::string>>& tools, int count,
                 const std::string& popups = "", const std::string& extra = "") {
    std::string list, json, items = R"("GameCanvas/Cam")";
    // There are four places in the bar, so a test can pass at most four tools.
    const float xs[4] = {-210, -70, 70, 210};
    for (size_t i = 0; i < tools.size(); ++i) {
      // Builds the phase's tool list with a leading comma that substr(1) removes below: two tools
      // give ",1,2" and then "1,2". Counting starts at 1 because index 0 of allItems is the
      // camera. At least one tool is needed, since substr(1) on an empty string throws.
      list += "," + std::to_string(i + 1);
      json += (i ? "," : "") + Tool(tools[i].first, xs[i], -240, tools[i].second);
      items += R"(, "GameCanvas/Bar/Inner/)" + tools[i].first + "\"";
    }
    WriteLevels(Record(1, std::to_string(count), list.substr(1)));
    LoadPlayScene(spots, json, R"("allItems": [)" + items + "]", popups,
                  R"({"name": "Cam", "rect": {}})" + (extra.empty() ? "" : ", " + extra));
    ASSERT_NE(Controller(), nullptr);
    Controller()->injuriesHolder->SetActive(true);  // the start tap shows them in the game
    Step();
  }
  // Places the spots in a row at height 100, 200 apart from x = -200, so the first lies at -200,
  // the second at 0 and a fourth at 400.
  static std::string Spots(std::initializer_list<std::string> names) {
    std::string out;
    float x = -200;
    for (auto& n : names) {
      out += (out.empty() ? "" : ",") + Spot(n, x, 100);
      x += 200;
    }
    return out;
  }
  // Builds a JSON array of scene paths. With a child such as "/Pic" it points at that part of each
  // spot instead of the spot itself.
  static std::string Targets(std::initializer_list<std::string> names, const std::string& child = "") {
    std::string out;
    for (auto& n : names) out += std::string(out.empty() ? "" : ", ") + "\"GameCanvas/Injuries/" + n + child + "\"";
    return "[" + out + "]";
  }
  eng::Image* Pic(const std::string& spot) { return Any("Injuries/" + spot + "/Pic")->GetComponent<eng::Image>(); }
  int Reports() { return Controller()->reportedMissions; }
};

TEST_F(HeldToolTest, HoldingLowersTheWorkBySpeedPerPhysicsStepAndFinishesTheSpot) {
  // The work is 1 and the speed 2, so each physics step of 0.02 s takes off 0.04 and the spot
  // needs about 25 steps on it.
  LoadTools(Spots({"SpotA"}), {{"Swab", R"("allTargetItems": )" + Targets({"SpotA"}) + R"(, "progressTime": 1, "itemsProgressSpeed": 2,
             "allIndicatorImagesObjectHolders": )" + Targets({"SpotA"}, "/Indicator") + R"(, "fadeout": true,
             "allFadeoutImages": )" + Targets({"SpotA"}, "/Pic")}},
            1);
  HoldItemOverItem* tool = ToolAt("Swab");
  GrabOnto("Swab", "Injuries/SpotA");
  EXPECT_TRUE(Any("Injuries/SpotA/Indicator")->activeSelf());  // shown while the tool is held
  const float before = tool->progressTimeByItem[0];
  // Physics steps do not line up with the 1/60 s frames, so the test counts the steps that really
  // ran instead of deriving them from the five frames.
  const int stepsBefore = StepCounter::steps;
  Hold(5);
  const float after = tool->progressTimeByItem[0];
  const int steps = StepCounter::steps - stepsBefore;
  ASSERT_GT(steps, 0);
  EXPECT_NEAR(before - after, 2 * 0.02f * steps, 1e-4);
  // The fill shows the finished share: with a total work of 1 it equals 1 minus what is left.
  EXPECT_NEAR(Any("Injuries/SpotA/Indicator/Fill")->GetComponent<eng::Image>()->fillAmount, 1 - after, 1e-4);

  // Work sums over separate touches: off the spot nothing happens, back on it
  // goes on from where it was (a fresh start would be back near 1).
  Hold(8);
  // The finger stays down while the tool leaves the spot, so this covers a pause within one drag.
  // The value is read after the move has settled, since the tool may still touch the spot for part
  // of the way.
  MoveTo(At(-200, -100), 6);
  Hold(5);
  const float away = tool->progressTimeByItem[0];
  EXPECT_LT(away, after);
  EXPECT_GT(away, 0);
  Hold(10);
  EXPECT_FLOAT_EQ(tool->progressTimeByItem[0], away);
  MoveTo(ScreenOf(Obj("Injuries/SpotA")), 6);
  Hold(4);
  EXPECT_LT(tool->progressTimeByItem[0], away);
  EXPECT_FALSE(tool->itemsDone[0]);
  Hold(40);
  EXPECT_TRUE(tool->itemsDone[0]);
  EXPECT_EQ(Pic("SpotA")->color.a, 0);
  EXPECT_FALSE(Any("Injuries/SpotA/Indicator")->activeSelf());
  EXPECT_EQ(Reports(), 1);
  // Completion is visible in several places at once: the picture is gone, the indicator is hidden,
  // one report has reached the controller and the tick mark plays.
  EXPECT_TRUE(Any("Inner/Swab/TickMark")->GetComponent<eng::Animator>()->IsInState("ItemDoneAnimation"));
  EXPECT_FALSE(tool->drag()->isHoldingItem);  // the finished tool lets go by itself
  Release();
}

TEST_F(HeldToolTest, ARubToolWorksOnlyWhileTheFingerMovesRightOrUp) {
  // A work of 5 is far more than these short strokes can use up, so the tool cannot finish and let
  // go in the middle of the test.
  LoadTools(Spots({"SpotA"}),
            {{"Brush", R"("allTargetItems": )" + Targets({"SpotA"}) + R"(, "progressTime": 5, "rub": true)"}}, 1);
  HoldItemOverItem* tool = ToolAt("Brush");
  GrabOnto("Brush", "Injuries/SpotA");
  const float start = tool->progressTimeByItem[0];
  Hold(20);  // still
  EXPECT_FLOAT_EQ(tool->progressTimeByItem[0], start);
  eng::Vec2 spot = ScreenOf(Obj("Injuries/SpotA"));
  for (int i = 0; i < 10; ++i) {  // left and down
    // The finger moves one pixel a frame on each axis, so every frame has a real movement in the
    // wrong direction and the tool stays within a few pixels of the spot.
    fingerAt = spot - eng::Vec2{static_cast<float>(i), static_cast<float>(i)};
    finger->MoveTouch(fingerId, fingerAt);
    Step();
  }
  EXPECT_FLOAT_EQ(tool->progressTimeByItem[0], start);
  // Only the rightward stroke is tried here: 3 pixels a frame, 30 in all, starting from where the
  // left and down stroke ended.
  for (int i = 0; i < 10; ++i) {  // right
    fingerAt = fingerAt + eng::Vec2{3, 0};
    finger->MoveTouch(fingerId, fingerAt);
    Step();
  }
  EXPECT_LT(tool->progressTimeByItem[0], start);
  Release();
}

TEST_F(HeldToolTest, AFadeStopsAtHalfAndAShrinkAtPointThreeUntilTheSpotIsDone) {
  LoadTools(Spots({"SpotA", "SpotB"}),
            {{"Fader", R"("allTargetItems": )" + Targets({"SpotA"}) + R"(, "progressTime": 1, "itemsProgressSpeed": 0.5,
               "fadeout": true, "allFadeoutImages": )" + Targets({"SpotA"}, "/Pic")},
             {"Shrinker", R"("allTargetItems": )" + Targets({"SpotB"}) + R"(, "progressTime": 1, "itemsProgressSpeed": 0.5,
               "scale": true, "allFadeoutImages": )" + Targets({"SpotB"}, "/Pic")}},
            2);
  GrabOnto("Fader", "Injuries/SpotA");
  Hold(90);  // about 0.75 of the work (0.01 a step): the alpha would be near 0.25 without the floor
  float a = Pic("SpotA")->color.a;
  EXPECT_LT(a, 0.5f);
  EXPECT_GT(a, 0.47f);
  // Forty more frames are about 33 physics steps, which takes the total past the 100 that the work
  // needs. Only then does the alpha drop from its floor to 0.
  Hold(40);
  EXPECT_EQ(Pic("SpotA")->color.a, 0);
  Release();
  // Gives the finished tool time to glide home before the next one is picked up.
  Advance(1.5);
  GrabOnto("Shrinker", "Injuries/SpotB");
  // A hundred frames are about 83 steps, leaving roughly 0.17 of the work. Without the floor the
  // scale would follow it below 0.3.
  Hold(100);  // most of the work
  eng::Vec3 s = Any("Injuries/SpotB/Pic")->localScale();
  EXPECT_LT(s.x, 0.3f);
  EXPECT_GT(s.x, 0.27f);
  Hold(40);
  // When the spot is done the picture is hidden through its alpha, and its scale goes back to 1
  // instead of staying shrunk.
  EXPECT_EQ(Any("Injuries/SpotB/Pic")->localScale().x, 1);
  EXPECT_EQ(Pic("SpotB")->color.a, 0);
  EXPECT_EQ(Reports(), 2);
  Release();
}

TEST_F(HeldToolTest, AToolWithTwoSpotsReportsOnceWhenBothAreDone) {
  LoadTools(Spots({"SpotA", "SpotB"}),
            {{"Swab", R"("allTargetItems": )" + Targets({"SpotA", "SpotB"}) +
                          R"(, "targetItemsCountMin": 2, "targetItemsCountMax": 2, "progressTime": 0.3)"}},
            1);
  // One drag serves both spots: the finger is not lifted between them. The first finished spot
  // must give no report, because the tool counts as a single completion of the phase.
  GrabOnto("Swab", "Injuries/SpotA");
  Hold(30);
  EXPECT_EQ(Reports(), 0);
  MoveTo(ScreenOf(Obj("Injuries/SpotB")), 8);
  Hold(30);
  EXPECT_EQ(Reports(), 1);
  EXPECT_EQ(Controller()->phaseQuestsCompleted[0], 1);
  Release();
  // A finished tool can still be dragged; it changes nothing more.
  GrabOnto("Swab", "Injuries/SpotA");
  Hold(30);
  Release();
  EXPECT_EQ(Reports(), 1);
}

TEST_F(HeldToolTest, TheTargetCountIsTheMinimumOrRandomBelowTheMaximum) {
  std::set<size_t> seen23, seen24;
  // Fixed seeds make the run repeatable, and 24 of them give both possible counts of the second
  // tool the chance to turn up. The engine is reset before each load so that no spots are left
  // from the previous one.
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    ResetEngine();
    eng::Random::Seed(seed);
    std::string spots = Spots({"S1", "S2", "S3", "S4"});
    LoadTools(spots,
              {{"Min2Max3", R"("allTargetItems": )" + Targets({"S1", "S2", "S3", "S4"}) +
                                R"(, "targetItemsCountMin": 2, "targetItemsCountMax": 3)"}},
              1);
    seen23.insert(ToolAt("Min2Max3")->targetItems.size());
    ResetEngine();
    LoadTools(spots,
              {{"Min2Max4", R"("allTargetItems": )" + Targets({"S1", "S2", "S3", "S4"}) +
                                R"(, "targetItemsCountMin": 2, "targetItemsCountMax": 4)"}},
              1);
    HoldItemOverItem* t = ToolAt("Min2Max4");
    seen24.insert(t->targetItems.size());
    // The count is taken after a frame has passed, so that the spots not chosen are gone from the
    // scene.
    Step();
    // Unchosen spots disappear from the patient.
    int alive = 0;
    for (const char* s : {"Injuries/S1", "Injuries/S2", "Injuries/S3", "Injuries/S4"}) alive += engine->Find(s) != nullptr;
    EXPECT_EQ(static_cast<size_t>(alive), t->targetItems.size());
  }
  // The maximum is exclusive: 2 and 3 can only give 2, while 2 and 4 give 2 or 3.
  EXPECT_EQ(seen23, (std::set<size_t>{2}));
  EXPECT_EQ(seen24, (std::set<size_t>{2, 3}));
}

TEST_F(HeldToolTest, ADependentToolTreatsTheSameSpotsAndWaitsForTheFirstOne) {
  LoadTools(Spots({"S1", "S2", "S3"}),
            {{"First", R"("allTargetItems": )" + Targets({"S1", "S2", "S3"}) + R"(, "targetItemsCountMin": 2,
               "targetItemsCountMax": 2, "progressTime": 0.3, "itemDependsOnThisItem": true,
               "itemThatDependsOnThisItem": "GameCanvas/Bar/Inner/Second")"},
             {"Second", R"("allTargetItems": )" + Targets({"S1", "S2", "S3"}) + R"(, "progressTime": 0.3,
               "itemNeedsToBeDoneBeforeThisOne": true, "itemThatNeedToBeDone": "GameCanvas/Bar/Inner/First")"}},
            2);
  HoldItemOverItem* first = ToolAt("First");
  HoldItemOverItem* second = ToolAt("Second");
  // Second lists three spots and sets no count of its own, yet it ends up with the two that First
  // drew, in the same order. The indices of itemsDone therefore mean the same spot in both tools.
  ASSERT_EQ(second->targetItems.size(), 2u);
  EXPECT_EQ(second->targetItems[0].get(), first->targetItems[0].get());
  EXPECT_EQ(second->targetItems[1].get(), first->targetItems[1].get());

  // The spots are drawn at random, so the name is read from the tool instead of being fixed.
  const std::string spot0 = "Injuries/" + first->targetItems[0]->name();
  // Out of turn, the second tool does no work even on a correct spot; the first one blinks to show
  // what has to come before it.
  GrabOnto("Second", spot0);
  Hold(30);
  EXPECT_FALSE(second->itemsDone[0]);
  EXPECT_TRUE(first->anim->IsInState("ItemBlinking"));
  Release();
  Advance(1.5);
  GrabOnto("First", spot0);
  Hold(30);
  EXPECT_TRUE(first->itemsDone[0]);
  Release();
  Advance(1.5);
  GrabOnto("Second", spot0);
  Hold(30);
  EXPECT_TRUE(second->itemsDone[0]);
  Release();
}

TEST_F(HeldToolTest, ADragAboveThePlayAreaIsClampedAndTheReleaseGlidesHome) {
  LoadTools(Spots({"SpotA"}), {{"Swab", R"("allTargetItems": )" + Targets({"SpotA"})}}, 1);
  eng::SceneObject* tool = Obj("Inner/Swab");
  const eng::Vec2 home = ScreenOf(tool);
  Press(home);
  MoveTo(At(150, 340), 10);  // above the top limit at canvas y 300
  // The tool trails the finger, so it gets half a second to catch up before its position is
  // compared.
  Hold(30);
  eng::Vec2 at = ScreenOf(tool);
  EXPECT_NEAR(at.y, At(0, 300).y, 1.0);
  EXPECT_NEAR(at.x, At(150, 0).x, 1.0);  // still follows sideways
  Release();
  ItemDragScript* drag = tool->GetComponent<ItemDragScript>();
  // The glide starts at the release and takes time. After two seconds the position is compared
  // exactly, so the tool must land on its start position and not merely come near it.
  EXPECT_TRUE(drag->returningToStartPosition);
  Advance(2.0);
  EXPECT_FALSE(drag->returningToStartPosition);
  EXPECT_EQ(tool->localPosition().x, drag->startPosition.x);
  EXPECT_EQ(tool->localPosition().y, drag->startPosition.y);
  EXPECT_EQ(tool->localPosition().z, 10);  // home is always at z 10
}

TEST_F(HeldToolTest, ASecondFingerTappingTheHeldToolLeavesItWithTheFirst) {
  // The large amount of work keeps the tool busy for the whole test. A finished tool lets go by
  // itself, which would look like the second finger having released it.
  LoadTools(Spots({"SpotA"}), {{"Swab", R"("allTargetItems": )" + Targets({"SpotA"}) + R"(, "progressTime": 30)"}}, 1);
  eng::SceneObject* tool = Obj("Inner/Swab");
  ItemDragScript* drag = tool->GetComponent<ItemDragScript>();
  GrabOnto("Swab", "Injuries/SpotA");
  ASSERT_TRUE(drag->isHoldingItem);
  // A second finger goes down on the tool (it sits under the first one) and comes up again.
  const eng::Vec2 onTool = ScreenOf(tool) + eng::Vec2{20, 10};
  // Any id other than the first finger's will do; the drag must compare ids and not react to just
  // any finger that is lifted.
  const int second = fingerId + 1;
  finger->BeginTouch(second, onTool);
  Hold(3);
  finger->EndTouch(second, onTool);
  Hold(3);
  EXPECT_TRUE(drag->isHoldingItem) << "only the holding finger lets go";
  EXPECT_EQ(drag->holdingPointer(), fingerId);
  EXPECT_TRUE(Any("Injuries/SpotA/Indicator")->activeSelf()) << "still held: the marks stay";
  // The tool still follows the first finger.
  MoveTo(At(-100, -60), 8);
  Hold(30);
  EXPECT_NEAR(ScreenOf(tool).x, At(-100, -60).x, 2.0);
  Release();
  EXPECT_FALSE(drag->isHoldingItem);
  EXPECT_TRUE(drag->returningToStartPosition);
}

// --- sounds ---------------------------------------------------------------------------

class ToolSoundTest : public HeldToolTest, public ::testing::WithParamInterface<bool> {
 public:
  void SetUp() override {
    HeldToolTest::SetUp();
    // Added after the base SetUp, because the engine it belongs to is created there.
    engine->AddSystem<eng::AudioSystem>();  // sources keep time on the dummy driver
    WriteFile("Sounds/Work.wav", WavBytes(2.0));  // far longer than the 0.6 s between starts
  }
  // Compares clips by address. That works because loading the same path again returns the cached
  // clip, the one the sources hold. If the clip cannot be loaded the result is empty.
  std::vector<eng::AudioSource*> Playing(const std::string& clip) {
    std::vector<eng::AudioSource*> out;
    auto wanted = eng::Resources::Load<eng::AudioClip>(clip);  // the cached clip
    for (auto* s : engine->FindObjectsOfType<eng::AudioSource>(true))
      if (s->isPlaying() && wanted && s->clip.get() == wanted.get()) out.push_back(s);
    return out;
  }
};

TEST_P(ToolSoundTest, AToolsSoundNeverOverlapsItselfAndFadesOutWhenLetGo) {
  const bool loops = GetParam();
  // The work lasts far longer than the five seconds measured, so the sound is never stopped by the
  // tool finishing.
  LoadTools(Spots({"SpotA"}), {{"Drill", R"("allTargetItems": )" + Targets({"SpotA"}) + R"(, "progressTime": 60,
             "workSound": "Sounds/Work", "workSoundLoops": )" + (loops ? "true" : "false")}},
            1);
  GrabOnto("Drill", "Injuries/SpotA");
  size_t most = 0;
  std::set<eng::AudioSource*> voices;
  // Samples every frame for five seconds, over twice the length of the 2 s clip. The largest count
  // in one frame reveals overlaps, while the set of sources shows whether one voice kept running
  // or new ones were started.
  for (int i = 0; i < 5 * 60; ++i) {
    Hold(1);
    auto now = Playing("Sounds/Work");
    most = std::max(most, now.size());
    voices.insert(now.begin(), now.end());
  }
  EXPECT_EQ(most, 1u) << "copies of the same sound stacked up";
  if (loops) EXPECT_EQ(voices.size(), 1u) << "loop material keeps one voice while the tool works";
  else EXPECT_GE(voices.size(), 2u) << "a clip that ends starts again while the tool works";
  auto now = Playing("Sounds/Work");
  ASSERT_EQ(now.size(), 1u);
  // Held through a Ref because the source may be destroyed after its sound ends, and the test must
  // notice that instead of reading a dead object.
  eng::Ref<eng::AudioSource> last(now[0]);
  const float full = last->volume;
  Release();
  // Three frames are 0.05 s, early enough to catch the volume part of the way down; 0.3 s later
  // nothing may be playing.
  Step(3);
  ASSERT_TRUE(last);
  EXPECT_LT(last->volume, full) << "fading out";
  EXPECT_GT(last->volume, 0.0f) << "not cut off";
  Advance(0.3);
  EXPECT_TRUE(Playing("Sounds/Work").empty()) << "silent once let go";
}

INSTANTIATE_TEST_SUITE_P(Clips, ToolSoundTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "LoopMaterial" : "PlayedOnce"); });

// Runs once on the same fixture without a parameter, so it must not call GetParam.
TEST_F(ToolSoundTest, AOneShotFadesOutOverTheEndOfItsClip) {
  Load(R"({"name": "Anchor"})");
  WriteFile("Sounds/Half.wav", WavBytes(0.5));
  PlayGameSound("Sounds/Half", 0.8f);
  auto now = Playing("Sounds/Half");
  ASSERT_EQ(now.size(), 1u);
  eng::Ref<eng::AudioSource> shot(now[0]);
  // At 0.3 s of the 0.5 s clip the volume is still the requested 0.8, so the fade has to fit into
  // the last 0.2 s.
  Advance(0.3);
  ASSERT_TRUE(shot);
  EXPECT_FLOAT_EQ(shot->volume, 0.8f) << "full until near its end";
  float lowest = 1;
  // Fifteen frames are 0.25 s, just over what is left of the clip. The source can disappear during
  // any step, so the Ref is tested again before each read.
  for (int i = 0; i < 15 && shot && shot->isPlaying(); ++i) {
    Step();
    if (shot) lowest = std::min(lowest, shot->volume);
  }
  EXPECT_LT(lowest, 0.4f) << "it ends quietly, not at full level";
  Advance(0.3);
  EXPECT_FALSE(shot) << "and goes away";
}

TEST_F(HeldToolTest, AFrozenToolStaysWhereItWasLeftUntilItIsFreedAndSentHome) {
  LoadTools(Spots({"SpotA"}), {{"Swab", R"("allTargetItems": )" + Targets({"SpotA"})}}, 1);
  eng::SceneObject* tool = Obj("Inner/Swab");
  ItemDragScript* drag = tool->GetComponent<ItemDragScript>();
  Press(ScreenOf(tool));
  MoveTo(At(0, 0), 10);
  Hold(10);
  // Disabling the drag in the middle of a hold also stops the release from starting the glide, so
  // the tool stays where it was.
  drag->SetEnabled(false);  // a lock while the finger is down
  const eng::Vec3 where = tool->localPosition();
  Release();
  Advance(1.0);
  EXPECT_EQ(tool->localPosition(), where);
  // Called on one tool, it frees them all, and a tool left away from its place then starts its way
  // home.
  ToolAt("Swab")->EnableMovementForAllItems();
  Advance(2.0);
  EXPECT_EQ(tool->localPosition().x, drag->startPosition.x);
  EXPECT_EQ(tool->localPosition().y, drag->startPosition.y);
}

// Both tools get the same settings and differ only in name and place in the bar. The limits are in
// pixels, so the two world units are divided by the camera's units per pixel before comparing.
TEST_F(HeldToolTest, TheGasMaskStopsTwoWorldUnitsLower) {
  LoadTools(Spots({"SpotA"}), {{"Swab", R"("allTargetItems": )" + Targets({"SpotA"})},
                               {"GasMask", R"("allTargetItems": )" + Targets({"SpotA"})}},
            2);
  const float units = 2 / eng::Camera::main()->unitsPerPixel();
  EXPECT_NEAR(Obj("Inner/Swab")->GetComponent<ItemDragScript>()->topLimit.y -
                  Obj("Inner/GasMask")->GetComponent<ItemDragScript>()->topLimit.y,
              units, 0.5);
}

// --- popups ------------------------------------------------------------------------

std::string Popup(const std::string& name, const std::string& closeCalls) {
  // The popup starts inactive, and its close button sits at (400, -200), which is where the tests
  // tap. The calls passed in become the button's onClick list.
  return R"({"name": ")" + name + R"(", "rect": {}, "active": false, "components": [{"type": "Menu"},
            {"type": "Animator", "controller": "Animations/TestPopup"}], "children": [
            {"name": "Close", "rect": )" + Rect(400, -200, 100, 100) + R"(, "components": [{"type": "Image"},
              {"type": "Button", "onClick": [)" + closeCalls + "]}]}]}";
}

// Two onClick entries: the first closes the popup through the menu manager, the second frees the
// tools. Closing alone would leave the tool bar locked.
std::string CloseAndFree(const std::string& popup, const std::string& tool) {
  return R"({"target": "GameCanvas/Menus", "component": "MenuManager", "method": "ClosePopUpMenu",
             "object": "GameCanvas/Menus/PopUps/)" + popup + R"("},
            {"target": "GameCanvas/Bar/Inner/)" + tool + R"(", "component": "HoldItemOverItem", "method": "EnableMovementForAllItems"})";
}

TEST_F(HeldToolTest, APopupLocksTheToolsUntilItsCloseButtonFreesThem) {
  LoadTools(Spots({"SpotA", "SpotB"}),
            {{"Opener", R"("allTargetItems": )" + Targets({"SpotA"}) + R"(, "justDragToAppropriatePlace": true,
               "opensPopup": true, "itemPopup": "GameCanvas/Menus/PopUps/Chooser")"},
             {"Other", R"("allTargetItems": )" + Targets({"SpotB"})}},
            2, Popup("Chooser", CloseAndFree("Chooser", "Opener")));
  MenuManager* menus = Controller()->menuManager.get();
  // The drop itself marks the spot as done and opens the popup; the report is a separate step, so
  // the two are checked separately.
  GrabOnto("Opener", "Injuries/SpotA");
  Release();
  eng::SceneObject* popup = Any("PopUps/Chooser");
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_TRUE(menus->popupOpened);
  EXPECT_TRUE(ToolAt("Opener")->itemsDone[0]);
  EXPECT_EQ(Reports(), 0);  // not finished while its popup is shown
  Advance(0.2);
  eng::SceneObject* other = Obj("Inner/Other");
  EXPECT_FALSE(other->GetComponent<ItemDragScript>()->enabled());
  // Besides the disabled flag, a real press is tried, since the flag alone would not prove that
  // the finger cannot pick the tool up.
  Press(ScreenOf(other));
  EXPECT_FALSE(other->GetComponent<ItemDragScript>()->isHoldingItem);
  Release();

  // The close button (a real tap) closes it and frees the tools.
  Press(At(400, -200));
  Release();
  Advance(0.5);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FALSE(menus->popupOpened);
  EXPECT_TRUE(other->GetComponent<ItemDragScript>()->enabled());
  Press(ScreenOf(other));
  EXPECT_TRUE(other->GetComponent<ItemDragScript>()->isHoldingItem);
  Release();
}

TEST_F(HeldToolTest, ASecondPopupWhileOneIsOpenIsIgnored) {
  LoadTools(Spots({"SpotA"}), {{"Swab", R"("allTargetItems": )" + Targets({"SpotA"})}}, 1,
            Popup("First", "") + "," + Popup("Second", "") + "," + Popup("SmallNailPanel", ""));
  MenuManager* menus = Controller()->menuManager.get();
  // The second request comes while the first popup is still opening. It must change neither the
  // current popup nor what is on screen, and it is not queued.
  menus->ShowPopUpMenu(Any("PopUps/First"));
  menus->ShowPopUpMenu(Any("PopUps/Second"));
  EXPECT_TRUE(Any("PopUps/First")->activeSelf());
  EXPECT_FALSE(Any("PopUps/Second")->activeSelf());
  EXPECT_EQ(menus->currentPopUpMenu->gameObject(), Any("PopUps/First"));
  Advance(1.3);
  EXPECT_TRUE(menus->popupFullyOpened);
  // The video dialogs' exception holds only in a scene named "Level"; this is not one.
  menus->ClosePopUpMenu(Any("PopUps/First"));
  // Two checks, at 0.25 s and 0.35 s, enclose the 0.3 s closing time.
  Advance(0.25);
  EXPECT_TRUE(Any("PopUps/First")->activeSelf());  // closing takes 0.3 s
  Advance(0.1);
  EXPECT_FALSE(Any("PopUps/First")->activeSelf());
  EXPECT_FALSE(menus->popupOpened || menus->popupFullyOpened);
  // Showing another popup works again because the close has cleared both flags. The check at 0.22
  // s tells the shorter nail panel time from the usual 0.3 s, at which the panel would still be
  // visible.
  menus->ShowPopUpMenu(Any("PopUps/SmallNailPanel"));
  menus->ClosePopUpMenu(Any("PopUps/SmallNailPanel"));
  Advance(0.22);  // a nail panel closes after 0.2 s
  EXPECT_FALSE(Any("PopUps/SmallNailPanel")->activeSelf());
}

// --- drops, waits and repeated choices ------------------------------------------------

TEST_F(HeldToolTest, AWaitMarksTheSpotOfItsDropEvenWhenTheToolHasLeftIt) {
  LoadTools(Spots({"SpotA"}),
            {{"Soak", R"("allTargetItems": )" + Targets({"SpotA"}) + R"(, "justDragToAppropriatePlace": true,
               "needsWaitTime": true, "waitTime": 1.0, "itemAnimatedWhenOverItem": true, "animationName": "ToolWork")"},
             {"Other", R"("allTargetItems": )" + Targets({"SpotA"})}},
            1);
  HoldItemOverItem* soak = ToolAt("Soak");
  GrabOnto("Soak", "Injuries/SpotA");
  Release();
  EXPECT_TRUE(soak->alreadyWaiting);
  Advance(0.6);  // let go at the drop: it has glided off the spot
  // No spot is under the tool any more, so the wait has to remember the one it started on; looking
  // it up at the end would mark nothing.
  EXPECT_EQ(soak->activeGameobject.get(), nullptr);
  EXPECT_FALSE(Obj("Inner/Other")->GetComponent<ItemDragScript>()->enabled());  // locked during the wait
  // With the 0.6 s before it this makes 2.1 s, well past the 1 s wait. The spot is then done, one
  // report is made and all the tools are free again.
  Advance(1.5);
  EXPECT_TRUE(soak->itemsDone[0]);
  EXPECT_FALSE(soak->alreadyWaiting);
  EXPECT_EQ(Reports(), 1);
  EXPECT_TRUE(Obj("Inner/Other")->GetComponent<ItemDragScript>()->enabled());
  EXPECT_TRUE(Obj("Inner/Soak")->GetComponent<ItemDragScript>()->enabled());
}

TEST_F(HeldToolTest, AWaitWithoutAKnownSpotStillUnlocksTheTools) {
  LoadTools(Spots({"SpotA"}),
            {{"Soak", R"("allTargetItems": )" + Targets({"SpotA"}) + R"(, "needsWaitTime": true, "waitTime": 0.5)"},
             {"Other", R"("allTargetItems": )" + Targets({"SpotA"})}},
            1);
  HoldItemOverItem* soak = ToolAt("Soak");
  // Sets the lock by hand, as no drop has taken place. The step lets it take effect, so the final
  // check shows a real change from locked to enabled.
  soak->DisableMovementForAllItemsAfterTime(0);
  Step();
  eng::LogCapture log;
  // Called directly with nothing under the tool. The wait still has to run to its end, because
  // that is where the lock is lifted; leaving early would keep every tool disabled.
  soak->WaitForItemToFinishWorking(0.5f);  // no spot under the tool
  Advance(1.0);
  EXPECT_TRUE(log.Contains("nothing marked"));
  EXPECT_FALSE(soak->itemsDone[0]);
  EXPECT_TRUE(Obj("Inner/Other")->GetComponent<ItemDragScript>()->enabled());
}

TEST_F(HeldToolTest, DropsWhileAWaitRunsAreIgnored) {
  LoadTools(Spots({"SpotA", "SpotB"}),
            {{"Soak", R"("allTargetItems": )" + Targets({"SpotA", "SpotB"}) + R"(, "targetItemsCountMin": 2,
               "targetItemsCountMax": 2, "justDragToAppropriatePlace": true, "needsWaitTime": true, "waitTime": 1.0,
               "animateWhenJustDragIsTrue": true)"}},
            1);
  HoldItemOverItem* soak = ToolAt("Soak");
  // The order of the targets is random, so the index of SpotA is looked up by name and 1 - a is
  // then SpotB.
  const int a = soak->targetItems[0]->name() == "SpotA" ? 0 : 1;
  GrabOnto("Soak", "Injuries/SpotA", 6);
  EXPECT_TRUE(soak->alreadyWaiting);
  MoveTo(ScreenOf(Obj("Injuries/SpotB")), 4);  // within the 0.4 s before the lock
  Hold(3);
  Release();
  // Long enough for the first wait and for a second one of 1 s, had the drop on SpotB started it.
  // So the undone flag is a real refusal and not a matter of time.
  Advance(2.5);
  EXPECT_TRUE(soak->itemsDone[a]);
  EXPECT_FALSE(soak->itemsDone[1 - a]);  // the second drop started no wait of its own
  EXPECT_EQ(Reports(), 0);
  // Once the wait is over a drop works again.
  GrabOnto("Soak", "Injuries/SpotB", 6);
  Release();
  Advance(2.5);
  EXPECT_TRUE(soak->itemsDone[1 - a]);
  EXPECT_EQ(Reports(), 1);
}

/// The choice in a tool's popup: marks the tool's spots done and reports once, as the popup tools do.
class ChoiceButton : public eng::Component, public eng::PointerClickHandler {
 public:
  eng::Ref<HoldItemOverItem> tool;
  // The order matters: the spots are marked before the check that reads them, and the tools are
  // freed only after the popup has been told to close. ReportCompletionOnce may be reached on each
  // later choice, but only the first one counts.
  void OnPointerClick(eng::PointerEventData&) override {
    for (size_t i = 0; i < tool->itemsDone.size(); ++i) tool->itemsDone[i] = true;
    if (tool->CheckIfAllItemsAreFinished()) tool->ReportCompletionOnce();
    LevelManager::levelManager->menuManager->ClosePopUpMenu(tool->itemPopup.get());
    tool->EnableMovementForAllItems();
  }
  // Lets the scene JSON fill in the tool by its path.
  static void Reflect(eng::TypeBuilder<ChoiceButton>& t) { t.Field("tool", &ChoiceButton::tool); }
};

TEST_F(HeldToolTest, AFinishedPopupToolReopensItsPopupButReportsOnlyOnce) {
  // Registered before LoadTools, because the popup's JSON names this component type.
  eng::RegisterComponent<ChoiceButton>("ChoiceButton");
  std::string popup = R"({"name": "Colours", "rect": {}, "active": false, "components": [{"type": "Menu"},
            {"type": "Animator", "controller": "Animations/TestPopup"}], "children": [
            {"name": "Red", "rect": )" + Rect(400, -200, 100, 100) + R"(, "components": [{"type": "Image"},
              {"type": "ChoiceButton", "tool": "GameCanvas/Bar/Inner/Painter"}]}]})";
  LoadTools(Spots({"SpotA"}),
            {{"Painter", R"("allTargetItems": )" + Targets({"SpotA"}) + R"(, "justDragToAppropriatePlace": true,
               "opensPopup": true, "justOpensPopup": true, "itemPopup": "GameCanvas/Menus/PopUps/Colours")"}},
            1, popup);
  HoldItemOverItem* painter = ToolAt("Painter");
  // The first round finishes the tool; the other two drop an already finished one, which must open
  // the popup again without adding to the reports or to the phase's count.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    GrabOnto("Painter", "Injuries/SpotA");
    EXPECT_TRUE(Any("PopUps/Colours")->activeSelf()) << "at the drop";
    EXPECT_TRUE(Controller()->menuManager->popupOpened);
    Release();
    EXPECT_TRUE(Any("PopUps/Colours")->activeSelf());
    Advance(0.5);  // a child takes a moment to choose (the tools lock 0.4 s after a reopen)
    Press(At(400, -200));
    Release();
    Advance(1.5);
    EXPECT_FALSE(Any("PopUps/Colours")->activeSelf());
    EXPECT_TRUE(painter->CheckIfAllItemsAreFinished());
  }
  EXPECT_EQ(Reports(), 1);
  EXPECT_EQ(Controller()->phaseQuestsCompleted[0], 1);
}

// --- sub-items -------------------------------------------------------------------------

TEST_F(HeldToolTest, SubItemsCountForTheirParentWhenTheWholeGroupIsDone) {
  // A popup with a group of two sub-item tools and a "Button" beside the group.
  std::string subs = Tool("SubA", -100, 0, R"("subItem": true, "parentItem": "GameCanvas/Bar/Inner/Parent",
                          "allTargetItems": ["GameCanvas/Menus/PopUps/Work/Group/SpotX"], "progressTime": 0.3)") +
                     "," +
                     Tool("SubB", 100, 0, R"("subItem": true, "parentItem": "GameCanvas/Bar/Inner/Parent",
                          "allTargetItems": ["GameCanvas/Menus/PopUps/Work/Group/SpotY"], "progressTime": 0.3)");
  // Tool() names its own animator under the tool bar; sub-items sit in the popup.
  for (const char* n : {"SubA", "SubB"}) {
    std::string from = std::string("GameCanvas/Bar/Inner/") + n, to = std::string("GameCanvas/Menus/PopUps/Work/Group/") + n;
    // Each replacement removes one old path, and the new path does not contain the old one, so the
    // loop comes to an end.
    for (size_t p; (p = subs.find(from)) != std::string::npos;) subs.replace(p, from.size(), to);
  }
  // The spots and both sub-items share the object "Group", whose completion is what counts.
  // "Button" lies beside it, with a "Done" child that starts hidden and is shown once the group is
  // finished.
  std::string popup = R"({"name": "Work", "rect": {}, "active": false, "components": [{"type": "Menu"}], "children": [
      {"name": "Group", "rect": {}, "children": [)" + Spot("SpotX", -100, 200) + "," + Spot("SpotY", 100, 200) + "," + subs + R"(]},
      {"name": "Button", "rect": {}, "children": [{"name": "Done", "rect": {}, "active": false}]}]})";
  LoadTools(Spots({"SpotA"}),
            {{"Parent", R"("allTargetItems": )" + Targets({"SpotA"}) + R"(, "justDragToAppropriatePlace": true,
               "opensPopup": true, "justOpensPopup": true, "itemPopup": "GameCanvas/Menus/PopUps/Work")"}},
            1, popup);
  HoldItemOverItem* parent = ToolAt("Parent");
  GrabOnto("Parent", "Injuries/SpotA");
  Release();
  ASSERT_TRUE(Any("PopUps/Work")->activeSelf());
  Advance(0.5);
  // The sub-items are free inside the popup (only the tool-bar group was locked).
  for (const char* sub : {"SubA", "SubB"}) {
    eng::SceneObject* s = Any(std::string("Group/") + sub);
    // The fourth letter of the name tells the two tools apart: SubA works on SpotX, SubB on SpotY.
    const std::string spot = std::string("Group/") + (sub[3] == 'A' ? "SpotX" : "SpotY");
    Press(ScreenOf(s));
    MoveTo(ScreenOf(Any(spot)), 8);
    Hold(30);
    Release();
    Advance(1.0);
    if (sub[3] == 'A') {
      EXPECT_FALSE(parent->itemsDone[0]);  // one of two sub-items: nothing yet
      EXPECT_EQ(Reports(), 0);
    }
  }
  // With the second sub-item finished, the parent's own spot is marked, although the parent never
  // did any work on it, and the group as a whole gives one report.
  EXPECT_TRUE(parent->itemsDone[0]);
  EXPECT_EQ(Reports(), 1);
  EXPECT_TRUE(Any("Button/Done")->activeSelf());
}

}  // namespace
}  // namespace hc::test
