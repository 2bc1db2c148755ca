// The level controller's start-up: slot sequences, video locks, pruning,
// patient placement, registration and its failures; then phase state,
// switching, the camera step and the scene effects it drives.
#include "treatment/LevelManager.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/storage/Settings.h"
#include "treatment/TreatmentTestSupport.h"
#include "treatment/ToolHooks.h"
#include "treatment/VideoItem.h"

namespace hc::test {
namespace {

/// A taping tool as the level controller sees one.
class FakeTapingTool : public eng::Component, public TapingToolHooks {
 public:
  std::vector<eng::Ref<eng::SceneObject>> targets;
  // Counts SetItemAwake calls, which lets a test tell one set-up from none or two. It is not
  // reflected, so scene data cannot preset it.
  int setUps = 0;
  void SetItemAwake() override { ++setUps; }
  std::vector<eng::Ref<eng::SceneObject>>& TapingTargets() override { return targets; }
  void ShowRestingGraphics() override {}
  bool CheckIfAllItemsAreFinished() const override { return false; }
  static void Reflect(eng::TypeBuilder<FakeTapingTool>& t) { t.Field("targets", &FakeTapingTool::targets); }
};

// Builds play scenes around a real LevelManager, with a fake taping tool beside the ordinary held
// tools. VideoLockTest is an alias of this fixture and SceneEffectsTest derives from it, so a
// change to SetUp reaches those suites too.
class LevelManagerTest : public TreatmentFixture {
 public:
  void SetUp() override {
    TreatmentFixture::SetUp();
    // The type must be known before a scene names "FakeTapingTool". Tests that call ResetEngine do
    // not register it again and still load Tape, so the registration has to outlive an engine
    // reset.
    eng::RegisterComponent<FakeTapingTool>("FakeTapingTool");
  }

  /// Items: 0 CameraButton, 1..5 held tools HoldA..HoldE (HoldC may be named
  /// Item20), 6 a taping tool, 7 a plain object. Every held tool has one spot
  /// "Spot<letter>"; the taping tool has "SpotT". All wait at (999, 999).
  void LoadTable(const std::string& counts, const std::string& items, const std::string& holdCName = "HoldC",
                 const std::string& controllerFields = "") {
    // Written before the scene loads, because the controller reads the level while it is being
    // created.
    WriteLevels(Record(1, counts, items));
    std::string spots, tools;
    const char* letters = "ABCDE";
    std::string allItems = R"("GameCanvas/Bar/Inner/CameraButton")";
    for (int i = 0; i < 5; ++i) {
      std::string l(1, letters[i]);
      std::string name = i == 2 ? holdCName : "Hold" + l;
      spots += Spot("Spot" + l, -300 + 120 * i, 100) + ",";
      std::string hold = R"("allTargetItems": ["GameCanvas/Injuries/Spot)" + l + R"("])";
      tools += Tool(name, 999, 999, hold) + ",";
      // The order of this list is the index table that the items text refers to: the camera was
      // put in first as 0, the loop adds 1 to 5, and the line after the loop's tools adds Tape as
      // 6 and Plain as 7. Reordering it changes what the items strings in the tests mean.
      allItems += R"(, "GameCanvas/Bar/Inner/)" + name + "\"";
    }
    spots += Spot("SpotT", 300, -100);
    tools += R"({"name": "Tape", "rect": )" + Rect(999, 999) + R"(, "components": [{"type": "ItemDragScript"},
                {"type": "FakeTapingTool", "targets": ["GameCanvas/Injuries/SpotT"]}]},
              {"name": "Plain", "rect": )" + Rect(999, 999) + R"(},
              {"name": "CameraButton", "rect": )" + Rect(999, 999) + R"(, "components": [{"type": "CanvasGroup"}]})";
    allItems += R"(, "GameCanvas/Bar/Inner/Tape", "GameCanvas/Bar/Inner/Plain")";
    // The comma is added only when there are extra fields; with none, it would leave a dangling
    // separator in the JSON.
    LoadPlayScene(spots, tools, R"("allItems": [)" + allItems + "]" +
                                    (controllerFields.empty() ? "" : ", " + controllerFields));
  }

  // Reads the local position inside the bar. A missing object gives (-1, -1), which is neither the
  // home place nor a slot used here, so a comparison fails instead of crashing.
  eng::Vec2 Placed(const std::string& name) {
    eng::SceneObject* o = Obj("Inner/" + name);
    return o ? eng::Vec2{o->localPosition().x, o->localPosition().y} : eng::Vec2{-1, -1};
  }
};

const eng::Vec2 kHome{999, 999};

// Each row gives the two texts of a level record and the places that must come out of them. Take
// "4,2" with "1,2,3,4,5,6,0": the first phase uses up indices 1 to 4 at x = -210, -70, 70 and 210,
// and the second goes on with 5, 6 and 0 at 1400 - 110 = 1290, 1400 + 70 = 1470 and 1400 + 110 =
// 1510.
TEST_F(LevelManagerTest, SlotSequencesPlaceTheItemsTheirCountTextAsksFor) {
  struct Case {
    std::string counts, items;
    std::map<std::string, eng::Vec2> placed;  // everything else stays home
    std::vector<int> quests;
  };
  // In the two-slot rows the first place depends on the kind of tool: a held tool lands at x =
  // -110 and a taping tool at -70, while the second tool is at 70 either way. In the stalled rows,
  // index 7 in the first slot leaves all tools at home, and in "4,4" only the tool before it is
  // placed.
  const std::vector<Case> cases = {
      {"1", "1,0", {{"HoldA", {0, -600}}, {"CameraButton", {0, -600}}}, {1}},
      {"2", "1,2,0", {{"HoldA", {-110, -600}}, {"HoldB", {70, -600}}, {"CameraButton", {110, -600}}}, {2}},
      {"2", "6,1,0", {{"Tape", {-70, -600}}, {"HoldA", {70, -600}}, {"CameraButton", {110, -600}}}, {2}},
      {"3", "1,0,2", {{"HoldA", {-200, -540}}, {"CameraButton", {0, -540}}, {"HoldB", {200, -540}}}, {3}},
      // A tool where the camera should be: the middle stays empty, the tool goes right.
      {"3", "1,2", {{"HoldA", {-200, -540}}, {"HoldB", {200, -540}}}, {3}},
      {"4", "1,2,3,4", {{"HoldA", {-210, -540}}, {"HoldB", {-70, -540}}, {"HoldC", {70, -540}}, {"HoldD", {210, -540}}}, {4}},
      {"5", "1,2,3,4,5",
       {{"HoldA", {-280, -540}}, {"HoldB", {-140, -540}}, {"HoldC", {0, -540}}, {"HoldD", {140, -540}}, {"HoldE", {280, -540}}},
       {5}},
      // The second phase starts distanceBetweenPhases further right.
      {"4,2", "1,2,3,4,5,6,0",
       {{"HoldA", {-210, -540}}, {"HoldB", {-70, -540}}, {"HoldC", {70, -540}}, {"HoldD", {210, -540}},
        {"HoldE", {1400 - 110, -600}}, {"Tape", {1400 + 70, -600}}, {"CameraButton", {1400 + 110, -600}}},
       {4, 2}},
      // Counts are compared as written: " 2" needs two but places nothing; "6" places nothing.
      {" 2", "1,2,0", {}, {2}},
      {"6", "1", {}, {6}},
      // An item that is no tool stalls every later slot.
      {"4", "7,1,2,3", {}, {4}},
      {"4,4", "1,7,2,3", {{"HoldA", {-210, -540}}}, {4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("counts \"" + c.counts + "\", items " + c.items);
    // Scenes add up within one engine, so without a reset the lookups by name could meet items of
    // the row before.
    ResetEngine();
    LoadTable(c.counts, c.items);
    LevelManager* lm = Controller();
    ASSERT_NE(lm, nullptr);
    EXPECT_EQ(lm->phaseQuests, c.quests);
    EXPECT_EQ(lm->phaseQuestsCompleted, std::vector<int>(c.quests.size(), 0));
    for (const char* name : {"HoldA", "HoldB", "HoldC", "HoldD", "HoldE", "Tape", "CameraButton"}) {
      auto it = c.placed.find(name);
      // Items the row does not mention must still be at home, so an unwanted placement fails as
      // surely as a wrong one.
      eng::Vec2 want = it == c.placed.end() ? kHome : it->second;
      eng::SceneObject* o = engine->Find(std::string("Inner/") + name);
      if (!o) continue;  // pruned: not listed by this level
      EXPECT_EQ(Placed(name), want) << name;
    }
  }
}

TEST_F(LevelManagerTest, PlacedToolsAreSetUpAndRecordTheirPlaceAsHome) {
  LoadTable("2", "6,1,0");
  HoldItemOverItem* a = ToolAt("HoldA");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->targetItems.size(), 1u);
  // The drag script must remember the slot and not the (999, 999) of the scene data, where the
  // tool was before the controller placed it.
  EXPECT_EQ(a->drag()->startPosition.x, 70);
  EXPECT_EQ(a->drag()->startPosition.y, -600);
  EXPECT_EQ(Obj("Inner/Tape")->GetComponent<FakeTapingTool>()->setUps, 1);
  // Unused and pruned: held tools and taping tools with their spots; the plain item stays.
  Step();
  EXPECT_EQ(engine->Find("Inner/HoldB"), nullptr);
  EXPECT_EQ(engine->Find("Injuries/SpotB"), nullptr);
  // Start-up hides the Injuries holder, so the surviving spots are looked up with Any, which also
  // finds inactive objects.
  EXPECT_NE(Any("Injuries/SpotA"), nullptr);
  EXPECT_NE(engine->Find("Inner/Plain"), nullptr);
  EXPECT_NE(Any("Injuries/SpotT"), nullptr);
}

// Only HoldA and the camera are listed here, so Tape goes as well. The fake offers its spot only
// through TapingTargets, whereas a held tool names its spot in allTargetItems.
TEST_F(LevelManagerTest, PruningRemovesUnusedTapingToolsWithTheirSpots) {
  LoadTable("1", "1,0");
  Step();
  EXPECT_EQ(engine->Find("Inner/Tape"), nullptr);
  EXPECT_EQ(engine->Find("Injuries/SpotT"), nullptr);
  for (const char* gone : {"Inner/HoldB", "Inner/HoldC", "Inner/HoldD", "Inner/HoldE"}) EXPECT_EQ(engine->Find(gone), nullptr) << gone;
  EXPECT_NE(engine->Find("Inner/CameraButton"), nullptr);
}

// Index 3 fills the third of five slots, so renaming HoldC puts Item20 exactly in the middle at x
// = 0. It is placed like the others, yet gets no active target; OpenMouth supplies that later, as
// the tooth test at the end of this file shows.
TEST_F(LevelManagerTest, TheMiddleItem20OfAFiveSlotPhaseWaitsForTheMouth) {
  LoadTable("5", "1,2,3,4,5", "Item20");
  HoldItemOverItem* mid = ToolAt("Item20");
  ASSERT_NE(mid, nullptr);
  EXPECT_TRUE(mid->targetItems.empty());
  EXPECT_EQ(mid->allTargetItems.size(), 1u);
  EXPECT_EQ(mid->drag()->startPosition.x, 0);
  EXPECT_EQ(ToolAt("HoldB")->targetItems.size(), 1u);
}

using VideoLockTest = LevelManagerTest;

// The lock opens only for the exact text "Raspakovka", capital letter included; a missing value
// and the lower-case spelling both keep the tool locked. The alias gives these tests a suite name
// of their own on the same fixture.
TEST_F(VideoLockTest, AFiveSlotPhaseLocksOrUnlocksByTheStoredValue) {
  struct Case {
    std::string stored;
    bool free;
  };
  for (const Case& c : {Case{"Raspakovka", true}, Case{"", false}, Case{"raspakovka", false}}) {
    SCOPED_TRACE("stored \"" + c.stored + "\"");
    ResetEngine();
    // Clears what the row before stored; the empty row could otherwise find "Raspakovka" under
    // Tool3 and unlock.
    eng::Prefs::DeleteAll();
    // The key is "Tool" followed by the toolIndex 3 set below. An empty row writes no key at all,
    // so it stands for a player with nothing stored.
    if (!c.stored.empty()) eng::Prefs::SetString("Tool3", c.stored);
    WriteLevels(Record(1, "5", "1,2,3,4,5"));
    // Build with the lock in the data: the level controller tests it during its creation.
    std::string spots, tools, items = R"("GameCanvas/Bar/Inner/Cam")";
    for (int i = 0; i < 5; ++i) {
      std::string l(1, "ABCDE"[i]);
      spots += (i ? "," : "") + Spot("Spot" + l, -300 + 120 * i, 100);
      std::string t = Tool("Hold" + l, 999, 999, R"("allTargetItems": ["GameCanvas/Injuries/Spot)" + l + R"("])");
      // Only the tool in the first slot carries a lock; the other four fill the phase up to the
      // five items at which locks are tested.
      if (i == 0) {
        // Inserting before the Animator entry puts VideoItem into the tool's component list. The
        // text searched for must match what Tool writes, since a failed find gives npos and insert
        // then throws.
        t.insert(t.find(R"({"type": "Animator")"),
                 R"({"type": "VideoItem", "toolIndex": 3, "videoItemLockedImage": "GameCanvas/Bar/Inner/HoldA/Lock"}, )");
        // The last "]}" closes the tool's child list, so Lock becomes one more child. The leading
        // comma relies on the list having an entry already.
        t.insert(t.rfind("]}"), R"(, {"name": "Lock", "rect": {}})");
      }
      tools += "," + t;
      items += R"(, "GameCanvas/Bar/Inner/Hold)" + l + "\"";
    }
    LoadPlayScene(spots, R"({"name": "Cam", "rect": {}})" + tools, R"("allItems": [)" + items + "]");
    eng::SceneObject* a = Obj("Inner/HoldA");
    ASSERT_NE(a, nullptr);
    Step();
    EXPECT_EQ(a->GetComponent<HoldItemOverItem>()->enabled(), c.free);
    EXPECT_EQ(a->GetComponent<ItemDragScript>()->enabled(), c.free);
    EXPECT_EQ(a->GetComponent<VideoItem>() == nullptr, c.free);
    EXPECT_EQ(a->FindChild("Lock")->activeSelf(), !c.free);
    if (c.free) {
      EXPECT_EQ(eng::Prefs::GetString("Tool3"), "Raspakovka");
    }
    // A locked tool cannot be picked up.
    Press(ScreenOf(a));
    EXPECT_EQ(a->GetComponent<ItemDragScript>()->isHoldingItem, c.free);
    Release();
  }
}

// The tool stays enabled and keeps its VideoItem, because with a count of 4 the lock is not looked
// at. Compare the five-slot test above, where the same component can disable the tool.
TEST_F(VideoLockTest, AVideoLockedToolOutsideAFiveSlotPhaseKeepsItsState) {
  WriteLevels(Record(1, "4", "1"));
  std::string t = Tool("HoldA", 999, 999, R"("allTargetItems": ["GameCanvas/Injuries/SpotA"])");
  t.insert(t.find(R"({"type": "Animator")"), R"({"type": "VideoItem", "toolIndex": 3}, )");
  LoadPlayScene(Spot("SpotA", 0, 100), t, R"("allItems": ["GameCanvas/Cam", "GameCanvas/Bar/Inner/HoldA"])", "",
                R"({"name": "Cam", "rect": {}})");
  EXPECT_TRUE(ToolAt("HoldA")->enabled());
  EXPECT_NE(Obj("Inner/HoldA")->GetComponent<VideoItem>(), nullptr);
}

TEST_F(LevelManagerTest, StartUpPlacesThePatientHidesInjuriesAndTheBarAndRegisters) {
  LoadTable("1", "1,0");
  LevelManager* lm = Controller();
  ASSERT_NE(lm, nullptr);
  eng::SceneObject* holder = Obj("GameCanvas/CharacterHolder");
  ASSERT_EQ(holder->childCount(), 1u);
  eng::SceneObject* copy = holder->GetChild(0);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->localPosition().x, 0);
  EXPECT_EQ(copy->localPosition().y, 70);
  // The animator sits on the first child of the copy, so the controller must point into the copy
  // and not into the template it came from.
  EXPECT_EQ(lm->characterAnimator.get(), copy->GetChild(0)->GetComponent<eng::Animator>());
  EXPECT_FALSE(Any("GameCanvas/Injuries")->activeSelf());
  EXPECT_EQ(lm->levelNumber, 1);
  EXPECT_EQ(lm->currentCharactersId, 0);
}

// Level 2 is played but only level 1 has a record. That is not an error: the controller stays,
// with zero phases, and pruning removes HoldA because no list names it.
TEST_F(LevelManagerTest, ALevelWithoutARecordHasNoPhasesNoToolsButItsPatient) {
  BrawnManager::instance().tempLevelId = 2;
  WriteLevels(Record(1, "1", "1,0"));
  // The characters list names the same template twice so that there is an entry for the second
  // patient.
  LoadPlayScene(Spot("SpotA", 0, 0), Tool("HoldA", 999, 999, R"("allTargetItems": ["GameCanvas/Injuries/SpotA"])"),
                R"("allItems": ["GameCanvas/Bar/Inner/HoldA"], "characters": ["GameCanvas/Characters/Patient1", "GameCanvas/Characters/Patient1"])");
  ASSERT_NE(Controller(), nullptr);
  EXPECT_EQ(Controller()->numberOfPhases, 0);
  Step();
  EXPECT_EQ(engine->Find("Inner/HoldA"), nullptr);
  EXPECT_EQ(engine->Find("GameCanvas/CharacterHolder")->childCount(), 1u);
}

TEST_F(LevelManagerTest, DataErrorsStopTheSetUpAndLeaveNoControllerBehind) {
  LoadTable("1", "1,0");
  // A good controller exists before the first row, so the null check there also shows that it does
  // not linger after a failed set-up.
  ASSERT_NE(Controller(), nullptr);
  struct Case {
    const char* what;
    std::string levels;
  };
  const std::vector<Case> cases = {
      {"an index outside the item table", Record(1, "1", "1,99")},
      {"a record with a short dependency list", "<level id=\"1\"><numberOfPhases>1</numberOfPhases><itemsPerPhase>1"
                                                "</itemsPerPhase><itemsList>1,0</itemsList><itemDependsOnThisItemList>-1"
                                                "</itemDependsOnThisItemList><itemThatNeedsToBeDoneBeforeThisOne>-1,-1"
                                                "</itemThatNeedsToBeDoneBeforeThisOne></level>"},
      {"a missing child", "<level id=\"1\"><numberOfPhases>1</numberOfPhases></level>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteLevels(c.levels);
    // Opened before the load, since the error is logged while the controller is created, and kept
    // open for the line that Current writes.
    eng::LogCapture log;
    Load(R"({"name": "Second", "components": [{"type": "LevelManager"}]})");
    EXPECT_EQ(Controller(), nullptr);
    EXPECT_TRUE(log.Contains("level 1")) << log.text();
    // Callers treat a missing controller as "do nothing".
    EXPECT_EQ(LevelManager::Current("test"), nullptr);
    EXPECT_TRUE(log.Contains("no level controller"));
  }
}

// The record for level 3 is well formed, so the failure comes from the patient alone: the default
// scene has no template for that number. The check on CharacterHolder makes sure that no copy is
// left there.
TEST_F(LevelManagerTest, APatientNumberOutsideTheTemplatesIsADataError) {
  BrawnManager::instance().tempLevelId = 3;
  WriteLevels(Record(3, "1", "1,0"));
  eng::LogCapture log;
  LoadPlayScene(Spot("SpotA", 0, 0), Tool("HoldA", 999, 999, R"("allTargetItems": ["GameCanvas/Injuries/SpotA"])"),
                R"("allItems": ["GameCanvas/Cam", "GameCanvas/Bar/Inner/HoldA"])",
                "", R"({"name": "Cam", "rect": {}})");
  EXPECT_EQ(Controller(), nullptr);
  EXPECT_TRUE(log.Contains("patient template"));
  EXPECT_EQ(Obj("GameCanvas/CharacterHolder")->childCount(), 0u);
}

// --- phases -----------------------------------------------------------------------

TEST_F(LevelManagerTest, APhaseIsFinishedAtExactlyItsCount) {
  LoadTable("2,1", "1,2,0,3,0");
  LevelManager* lm = Controller();
  ASSERT_NE(lm, nullptr);
  // The reports take the first phase from 0 to 1, 2 and 3 of 2. Only the exact match counts as
  // finished, so the answer goes false, false, true, false.
  EXPECT_FALSE(lm->CheckIfPhaseIsFinished());
  lm->ReportCompletionCounts();
  EXPECT_FALSE(lm->CheckIfPhaseIsFinished());
  lm->ReportCompletionCounts();
  EXPECT_TRUE(lm->CheckIfPhaseIsFinished());
  lm->ReportCompletionCounts();
  EXPECT_FALSE(lm->CheckIfPhaseIsFinished());  // one too many
  EXPECT_EQ(lm->reportedMissions, 3);
}

TEST_F(LevelManagerTest, MissionReportsReachTheGamePanelHook) {
  LoadTable("2", "1,2,0");
  int missions = 0;
  int id = MissionCompletedSignal().Connect([&] { ++missions; });
  Controller()->ReportCompletionCounts();
  Controller()->ReportCompletionCounts();
  // The signal outlives this test while the handler refers to a local variable, so it must be
  // disconnected before the function ends.
  MissionCompletedSignal().Disconnect(id);
  EXPECT_EQ(missions, 2);
}

TEST_F(LevelManagerTest, PhaseButtonsSwitchAndActivatePhaseShowsTheCurrentHolder) {
  WriteLevels(Record(1, "1,1,1", "1,0,2,0,3,0"));
  std::string spots = Spot("SpotA", 0, 0) + "," + Spot("SpotB", 100, 0) + "," + Spot("SpotC", 200, 0);
  std::string tools = Tool("HoldA", 0, 0, R"("allTargetItems": ["GameCanvas/Injuries/SpotA"])") + "," +
                      Tool("HoldB", 0, 0, R"("allTargetItems": ["GameCanvas/Injuries/SpotB"])") + "," +
                      Tool("HoldC", 0, 0, R"("allTargetItems": ["GameCanvas/Injuries/SpotC"])") + R"(,
                      {"name": "CameraButton", "rect": {}})";
  std::string extra = R"({"name": "Prev", "rect": {}, "active": false}, {"name": "Next", "rect": {}},
                         {"name": "P1", "rect": {}}, {"name": "P23", "rect": {}, "active": false})";
  LoadPlayScene(spots, tools,
                R"("allItems": ["GameCanvas/Bar/Inner/CameraButton", "GameCanvas/Bar/Inner/HoldA", "GameCanvas/Bar/Inner/HoldB",
                   "GameCanvas/Bar/Inner/HoldC"], "previousPhaseButton": "GameCanvas/Prev", "nextPhaseButton": "GameCanvas/Next",
                   "phasesHolder": ["GameCanvas/P1", "GameCanvas/P23", "GameCanvas/P23"])",
                "", extra);
  LevelManager* lm = Controller();
  ASSERT_NE(lm, nullptr);
  lm->NextPhaseClicked();
  EXPECT_TRUE(Any("GameCanvas/Prev")->activeSelf());
  EXPECT_FALSE(Any("GameCanvas/Next")->activeSelf());
  lm->PreviousPhaseClicked();
  EXPECT_FALSE(Any("GameCanvas/Prev")->activeSelf());
  EXPECT_TRUE(Any("GameCanvas/Next")->activeSelf());

  // A holder shared by phases 2 and 3 stays visible while either is current.
  lm->currentPhase = 2;
  // With phases counted from 0, the 2 set above is the third phase. ActivatePhase is a routine, so
  // it needs StartRoutine and time: 0.05 s is too early for its wait, 0.05 + 0.1 = 0.15 s is past
  // it.
  lm->StartRoutine(lm->ActivatePhase());
  Advance(0.05);
  EXPECT_FALSE(Any("GameCanvas/P23")->activeSelf());  // not before the 0.1 s wait
  Advance(0.1);
  EXPECT_TRUE(Any("GameCanvas/P23")->activeSelf());
  EXPECT_FALSE(Any("GameCanvas/P1")->activeSelf());

  // The slide moves the tool bar one phase per step and makes that phase current.
  lm->currentPhase = 0;
  lm->SlideToNextPhase();
  EXPECT_EQ(lm->currentPhase, 1);
  Advance(0.6);
  // The second phase's tools were placed 1400 to the right, so moving the bar to -1400 brings them
  // to the middle.
  EXPECT_FLOAT_EQ(Obj("GameCanvas/Bar/Inner")->localPosition().x, -1400);
  lm->SlideToNextPhase();
  lm->SlideToNextPhase();  // there is no fourth phase
  EXPECT_EQ(lm->currentPhase, 2);
  lm->SlideToPreviousPhase();
  EXPECT_EQ(lm->currentPhase, 1);
}

// Two clicks are made on purpose: the printed line and the signal must each appear once, so the
// second click has to be ignored as far as reporting goes.
TEST_F(LevelManagerTest, TheCameraStepHidesThePhaseButtonsForGoodAndReportsThePlayThrough) {
  std::string extra = R"({"name": "Prev", "rect": {}, "components": [{"type": "CanvasGroup"}]},
                         {"name": "Next", "rect": {}, "components": [{"type": "CanvasGroup"}]},
                         {"name": "NextPatient", "rect": {}, "active": false})";
  WriteLevels(Record(1, "1", "1,0"));
  LoadPlayScene(Spot("SpotA", 0, 0),
                Tool("HoldA", 0, 0, R"("allTargetItems": ["GameCanvas/Injuries/SpotA"])") +
                    R"(, {"name": "CameraButton", "rect": {}, "components": [{"type": "CanvasGroup"}]})",
                R"("allItems": ["GameCanvas/Bar/Inner/CameraButton", "GameCanvas/Bar/Inner/HoldA"],
                   "previousPhaseButton": "GameCanvas/Prev", "nextPhaseButton": "GameCanvas/Next",
                   "cameraPhaseButton": "GameCanvas/Bar/Inner/CameraButton", "nextPatientButton": "GameCanvas/NextPatient")",
                "", extra);
  std::vector<int> played;
  int id = LevelPlayedThroughSignal().Connect([&](int n) { played.push_back(n); });
  testing::internal::CaptureStdout();
  Controller()->CameraButtonPhaseClicked();
  Controller()->CameraButtonPhaseClicked();
  std::string out = testing::internal::GetCapturedStdout();
  LevelPlayedThroughSignal().Disconnect(id);
  for (const char* b : {"GameCanvas/Prev", "GameCanvas/Next", "GameCanvas/Bar/Inner/CameraButton"}) {
    auto* g = Obj(b)->GetComponent<eng::CanvasGroup>();
    EXPECT_EQ(g->alpha, 0) << b;
    EXPECT_FALSE(g->interactable) << b;
  }
  EXPECT_TRUE(Any("GameCanvas/NextPatient")->activeSelf());
  EXPECT_EQ(out, "level 1 complete\n");
  EXPECT_EQ(played, std::vector<int>{1});
}

// --- scene effects -----------------------------------------------------------------

class SceneEffectsTest : public LevelManagerTest {
 public:
  void LoadWithEffects() {
    WriteFile("Animations/TestHand.controller.json",
              R"({"defaultState": "Other", "states": [{"name": "Other"}, {"name": "FrontToBackTurn"}, {"name": "BackToFrontTurn"}]})");
    // One controller serves both the clock face and the water; each uses its own state, and Idle
    // is the shared rest state.
    WriteFile("Animations/TestClock.controller.json",
              R"({"defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "SmallClockActive"}, {"name": "WaterFill"}]})");
    std::string extra = R"({"name": "Hand", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestHand"}]},
                           {"name": "Clock", "rect": {}, "active": false, "children": [
                             {"name": "Face", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestClock"}]}]},
                           {"name": "Water", "rect": {}, "components": [{"type": "BoxCollider2D", "isTrigger": true, "enabled": false}],
                            "children": [{"name": "Fill", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestClock"}]}]})";
    WriteLevels(Record(1, "1", "1,0"));
    LoadPlayScene(Spot("SpotA", 0, 0),
                  Tool("HoldA", 0, 0, R"("allTargetItems": ["GameCanvas/Injuries/SpotA"])") + R"(, {"name": "CameraButton", "rect": {}})",
                  R"("allItems": ["GameCanvas/Bar/Inner/CameraButton", "GameCanvas/Bar/Inner/HoldA"],
                     "handAnimator": "GameCanvas/Hand", "clockAnimationHolder": "GameCanvas/Clock", "waterInMouth": "GameCanvas/Water")",
                  "", extra);
    // A fatal assertion in a helper leaves only the helper; the test that called it runs on.
    ASSERT_NE(Controller(), nullptr);
  }
  eng::Animator* AnimatorAt(const std::string& path) { return Obj(path)->GetComponent<eng::Animator>(); }
};

TEST_F(SceneEffectsTest, TheHandTurnsOnlyFromATurnStateButTheClothesAlwaysPlay) {
  LoadWithEffects();
  LevelManager* lm = Controller();
  eng::Animator* hand = AnimatorAt("GameCanvas/Hand");
  eng::Animator* patient = lm->characterAnimator.get();
  ASSERT_NE(patient, nullptr);
  lm->ToggleTurnHandButton();
  EXPECT_TRUE(hand->IsInState("Other"));
  EXPECT_TRUE(patient->IsInState("CharacterClothes"));
  patient->Play("CharacterIdle");
  hand->Play("FrontToBackTurn");
  lm->ToggleTurnHandButton();
  EXPECT_TRUE(hand->IsInState("BackToFrontTurn"));
  EXPECT_TRUE(patient->IsInState("CharacterClothes"));
  lm->ToggleTurnHandButton();
  EXPECT_TRUE(hand->IsInState("FrontToBackTurn"));
}

TEST_F(SceneEffectsTest, TheClockShowsForItsAnimationAndEachCallRunsItsOwnRoutine) {
  LoadWithEffects();
  LevelManager* lm = Controller();
  // The second call comes at 2 s and the first routine has hidden the holder by 4 s, although the
  // second has run for only 2 s by then. A later call therefore neither stops nor extends an
  // earlier one. At 6.2 s the second is over too and the holder is still hidden.
  lm->PlayClockAnimation();
  EXPECT_TRUE(Any("GameCanvas/Clock")->activeSelf());
  EXPECT_TRUE(AnimatorAt("GameCanvas/Clock/Face")->IsInState("SmallClockActive"));
  Advance(2.0);
  lm->PlayClockAnimation();  // a second clock while the first runs
  Advance(2.0);               // the first routine ends and hides the holder
  EXPECT_FALSE(Any("GameCanvas/Clock")->activeSelf());
  Advance(2.2);
  EXPECT_FALSE(Any("GameCanvas/Clock")->activeSelf());
}

TEST_F(SceneEffectsTest, WaterFillsOnceAndOnlyWithAWaterSpot) {
  LoadWithEffects();
  LevelManager* lm = Controller();
  auto* box = Obj("GameCanvas/Water")->GetComponent<eng::BoxCollider2D>();
  eng::Animator* fill = AnimatorAt("GameCanvas/Water/Fill");
  lm->ActivateWaterInMouth();
  EXPECT_TRUE(box->enabled());
  EXPECT_TRUE(fill->IsInState("WaterFill"));
  // Puts the animator back to Idle, because a replay could not be told from the first fill
  // otherwise.
  fill->Play("Idle");
  lm->ActivateWaterInMouth();
  EXPECT_TRUE(fill->IsInState("Idle"));  // already full: nothing replays
  lm->waterInMouth = nullptr;
  lm->ActivateWaterInMouth();  // no spot: nothing happens
}

TEST_F(LevelManagerTest, OpeningTheMouthWiresTheToothToolOrStopsWithALogLine) {
  // Item 3 is the tooth tool; its two placeholder targets and indicators get the real teeth.
  WriteLevels(Record(1, "5", "1,2,3,4,5"));
  std::string spots, tools, items = R"("GameCanvas/Bar/Inner/Cam")";
  for (int i = 0; i < 5; ++i) {
    std::string l(1, "ABCDE"[i]);
    spots += (i ? "," : "") + Spot("Spot" + l, -300 + 120 * i, 100);
    std::string hold = i == 2 ? R"("allTargetItems": ["GameCanvas/Injuries/SpotC", "GameCanvas/Injuries/SpotC"],
                                   "allIndicatorImagesObjectHolders": ["GameCanvas/Injuries/SpotC/Indicator", "GameCanvas/Injuries/SpotC/Indicator"])"
                              : R"("allTargetItems": ["GameCanvas/Injuries/Spot)" + l + R"("])";
    tools += "," + Tool(i == 2 ? "Item20" : "Hold" + l, 999, 999, hold);
    items += R"(, "GameCanvas/Bar/Inner/)" + std::string(i == 2 ? "Item20" : "Hold" + l) + "\"";
  }
  // The child order matters: child 0 is the Picture whose Canvas must go, child 1 is the Mark that
  // becomes the indicator.
  std::string teeth;
  for (const char* t : {"RottenTooth1", "RottenTooth2"})
    teeth += std::string(teeth.empty() ? "" : ",") + R"({"name": ")" + t + R"(", "rect": {}, "components": [{"type": "BoxCollider2D", "isTrigger": true}],
               "children": [{"name": "Picture", "rect": {}, "components": [{"type": "Canvas"}]}, {"name": "Mark", "rect": {}}]})";
  std::string extra = R"({"name": "OpenMouthButton", "rect": {}}, {"name": "ItemsCoverImage", "rect": {}},
                         {"name": "WaterRemovalPlace", "rect": {}, "components": [{"type": "BoxCollider2D", "isTrigger": true, "enabled": false}]},
                         {"name": "Hint", "rect": {}}, {"name": "NextButton", "rect": {}, "active": false},
                         {"name": "Mouth", "rect": {}, "children": [)" + teeth + "]}";
  LoadPlayScene(spots, R"({"name": "Cam", "rect": {}})" + tools,
                R"("allItems": [)" + items + R"(], "startGameHandClickHolder": "GameCanvas/Hint", "nextPhaseButton": "GameCanvas/NextButton")",
                "", extra);
  LevelManager* lm = Controller();
  ASSERT_NE(lm, nullptr);
  lm->OpenMouth();
  // One frame is enough for the button and the hint to go; the rest of the opening takes time and
  // is checked after 2 s.
  Step();
  EXPECT_EQ(engine->Find("OpenMouthButton"), nullptr);
  EXPECT_EQ(engine->Find("GameCanvas/Hint"), nullptr);
  Advance(2.0);
  EXPECT_EQ(engine->Find("ItemsCoverImage"), nullptr);
  EXPECT_FALSE(Any("GameCanvas/NextButton")->activeSelf()) << "the next phase waits for the first to be done";
  EXPECT_TRUE(Any("GameCanvas/Injuries")->activeSelf());
  EXPECT_EQ(lm->waterInMouth.get(), engine->Find("WaterRemovalPlace"));
  HoldItemOverItem* tooth = ToolAt("Item20");
  ASSERT_EQ(tooth->targetItems.size(), 1u);  // one of the two teeth, set up now
  eng::SceneObject* chosen = tooth->targetItems[0].get();
  // Which tooth is chosen is left open; the checks after this follow the chosen one, so its
  // indicator and picture must belong together.
  ASSERT_TRUE(chosen == engine->Find("RottenTooth1") || chosen == engine->Find("RottenTooth2"));
  EXPECT_EQ(tooth->indicatorImagesObjects[0].get(), chosen->GetChild(1));
  EXPECT_EQ(chosen->GetChild(0)->GetComponent<eng::Canvas>(), nullptr);

  // Without the teeth the wiring stops with a log line and nothing else changes.
  ResetEngine();
  LoadPlayScene(spots, R"({"name": "Cam", "rect": {}})" + tools, R"("allItems": [)" + items + "]", "",
                R"({"name": "WaterRemovalPlace", "rect": {}, "components": [{"type": "BoxCollider2D"}]})");
  eng::LogCapture log;
  Controller()->OpenMouth();
  Advance(2.0);
  EXPECT_TRUE(log.Contains("RottenTooth1")) << log.text();
  EXPECT_TRUE(ToolAt("Item20")->targetItems.empty());
}

}  // namespace
}  // namespace hc::test
