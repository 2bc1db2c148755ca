// The dressing through the real input path: dropped before the steps it
// waits for are done it makes them blink; afterwards it dresses the patient
// and ends the treatment.
#include "minigames/DressingItem.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "minigames/MiniGameTestSupport.h"

namespace hc::test {
namespace {

class DressingTest : public MiniGameFixture {
 public:
  void LoadDressing() {
    std::string bandage = Tool("Bandage", 200, -240, R"("allTargetItems": ["GameCanvas/Injuries/DressingPlace"],
        "justDragToAppropriatePlace": true, "needSpriteSetAndAnimationPlay": true)");
    const std::string anim = R"({"type": "Animator")";
    bandage.insert(bandage.find(anim), R"({"type": "DressingItem", "dressSound": "",
        "lastTwoItems": ["GameCanvas/Bar/Inner/First", "GameCanvas/Bar/Inner/Second"]}, )");
    // Phase 1: the first tool; phase 2 (the last): the second tool and the bandage.
    WriteLevels(Record(1, "1,2", "1,2,3"));
    LoadPlayScene(Spot("SpotA", -300, 100) + "," + Spot("SpotB", -100, 100) + "," + Spot("DressingPlace", 200, 100, 120),
                  Tool("First", -200, -240, R"("allTargetItems": ["GameCanvas/Injuries/SpotA"], "progressTime": 0.3,
                       "thisItemMakesCharacterSad": true)") + "," +
                      Tool("Second", 0, -240, R"("allTargetItems": ["GameCanvas/Injuries/SpotB"], "justDragToAppropriatePlace": true)") +
                      "," + bandage,
                  R"("allItems": ["GameCanvas/Cam", "GameCanvas/Bar/Inner/First", "GameCanvas/Bar/Inner/Second",
                                  "GameCanvas/Bar/Inner/Bandage"])",
                  "", R"({"name": "Cam", "rect": {}})");
    ASSERT_NE(Controller(), nullptr);
    Controller()->injuriesHolder->SetActive(true);
    Step();
  }
  void Use(const std::string& tool, const std::string& spot, int hold = 30) {
    Advance(1.0);
    GrabOnto(tool, "Injuries/" + spot);
    Hold(hold);
    Release();
    // The phase animation's job: the second phase is on screen once the first is done.
    if (Controller()->phaseQuestsCompleted[0] == 1) Controller()->currentPhase = 1;
  }
  eng::Animator* ToolAnim(const std::string& name) { return ToolAt(name)->anim.get(); }
  eng::Animator* Patient() { return Controller()->characterAnimator.get(); }
};

TEST_F(DressingTest, DroppedTooEarlyItMakesTheUnfinishedStepsBlinkAndLeavingStopsIt) {
  LoadDressing();
  Use("Second", "SpotB", 2);
  ASSERT_TRUE(ToolAt("Second")->CheckIfAllItemsAreFinished());
  Advance(1.0);
  GrabOnto("Bandage", "Injuries/DressingPlace");
  EXPECT_TRUE(ToolAnim("First")->IsInState("ItemBlinking"));
  EXPECT_FALSE(ToolAnim("Second")->IsInState("ItemBlinking"));  // finished: it does not blink
  EXPECT_FALSE(ToolAt("Bandage")->CheckIfAllItemsAreFinished());
  EXPECT_FALSE(LevelManager::allItemsDone);
  EXPECT_EQ(Controller()->reportedMissions, 1);
  MoveTo(At(0, -250), 10);
  EXPECT_TRUE(ToolAnim("First")->IsInState("FirstIdle"));
  Release();
  EXPECT_EQ(DoneLines("DressingItem"), 0);
}

TEST_F(DressingTest, OnceTheStepsAreDoneItDressesThePatientAndEndsTheTreatment) {
  LoadDressing();
  Use("First", "SpotA");
  Use("Second", "SpotB", 2);
  ASSERT_EQ(Controller()->reportedMissions, 2);
  Use("Bandage", "DressingPlace", 2);
  EXPECT_TRUE(ToolAt("Bandage")->CheckIfAllItemsAreFinished());
  EXPECT_TRUE(Patient()->IsInState("CharacterClothes"));
  EXPECT_TRUE(LevelManager::allItemsDone);
  EXPECT_EQ(Controller()->reportedMissions, 3);
  EXPECT_EQ(DoneLines("DressingItem"), 1);
  Advance(0.2);
  EXPECT_TRUE(Controller()->cameraStepShown);  // the treatment is over
  // A dressed patient is not made sad again by a tool.
  Use("First", "SpotA", 2);
  EXPECT_FALSE(Patient()->IsInState("CharacterSad"));
}

}  // namespace
}  // namespace hc::test
