// Side tools through the real input path: dragged onto their spot they fly
// there, work and fly home by themselves, whatever a popup opened by their
// work does meanwhile.
#include "minigames/SideTool.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "minigames/MiniGameTestSupport.h"
#include "treatment/MenuManager.h"

namespace hc::test {
namespace {

constexpr const char* kReading = "GameCanvas/Menus/PopUps/Reading";

class SideToolTest : public MiniGameFixture {
 public:
  /// A held tool "Swab" in the bar, the side tool "Side" (or `name`) and its
  /// spot "Target"; with `popup`, its work opens "Reading", which has a button
  /// that only closes it ("Thermomether") and a look for the swab's spot that
  /// frees the tools ("Look").
  void LoadSide(bool popup, const std::string& name = "Side") {
    const std::string reading =
        Popup("Reading", R"({"name": "A", "rect": {}, "children": [)" +
                             ChoiceButton(std::string(kReading) + "/A/Thermomether", -200, -200, "PopupItem", "PopupItemClicked",
                                          R"("itemForThisPopup": "GameCanvas/SideTools/)" + name + R"(", "popup": ")" +
                                              kReading + "\"") +
                             R"(]}, {"name": "B", "rect": {}, "children": [)" +
                             ChoiceButton(std::string(kReading) + "/B/Look", 200, -200, "PopupItem", "PopupItemClicked",
                                          R"("itemForThisPopup": "GameCanvas/Bar/Inner/Swab", "popup": ")" + std::string(kReading) +
                                              "\"") +
                             "]}");
    WriteLevels(Record(1, "1", "1"));
    LoadPlayScene(Spot("SpotA", -300, 100) + "," + SideSpot("Target", 150, 150),
                  Tool("Swab", 0, -240, R"("allTargetItems": ["GameCanvas/Injuries/SpotA"])"),
                  R"("allItems": ["GameCanvas/Cam", "GameCanvas/Bar/Inner/Swab"], "sidetoolsHolder": "GameCanvas/SideTools")",
                  reading,
                  R"({"name": "Cam", "rect": {}}, {"name": "SideTools", "rect": {}, "children": [)" +
                      SideTool("GameCanvas/Injuries/Target", popup, 450, -100, name) + "]}");
    ASSERT_NE(Controller(), nullptr);
    Controller()->menuManager->disabledObjects.push_back(Any("PopUps/Reading"));
    Controller()->injuriesHolder->SetActive(true);
    side = Obj("SideTools/" + name)->GetComponent<hc::SideTool>();
    home = side->gameObject()->localPosition();
    Step();
  }
  /// Drags the side tool onto its spot and lets go at once.
  void Drop() {
    Press(ScreenOf(side->gameObject()));
    MoveTo(ScreenOf(Any("Injuries/Target")), 10);
    Hold(2);
    Release();
  }
  bool OnTheSpot() {
    eng::Vec3 p = side->gameObject()->position(), q = Any("Injuries/Target")->position();
    return std::abs(p.x - q.x) < 0.02f && std::abs(p.y - q.y) < 0.02f;
  }
  bool AtHome() {
    eng::Vec3 p = side->gameObject()->localPosition();
    return std::abs(p.x - home.x) < 0.01f && std::abs(p.y - home.y) < 0.01f;
  }
  bool SwabFree() { return Obj("Inner/Swab")->GetComponent<ItemDragScript>()->enabled(); }
  bool ReadingOpen() { return Any("PopUps/Reading")->activeSelf(); }
  hc::SideTool* side = nullptr;
  eng::Vec3 home;
};

TEST_F(SideToolTest, ItFliesToItsSpotWorksThereAndFliesHomeCountingNothing) {
  LoadSide(false);
  // Dropped anywhere else, it only goes home.
  Press(ScreenOf(side->gameObject()));
  MoveTo(ScreenOf(Any("Injuries/SpotA")), 10);
  Release();
  Advance(0.5);
  EXPECT_FALSE(side->doingWork);
  Advance(1.0);
  EXPECT_TRUE(AtHome());

  Drop();
  EXPECT_TRUE(side->doingWork);
  EXPECT_FALSE(SwabFree());  // nothing else can be picked up while it works
  Advance(0.4);
  EXPECT_TRUE(OnTheSpot());
  EXPECT_TRUE(side->anim->IsInState("SideActive"));
  EXPECT_TRUE(Any("Target/Glow")->GetComponent<eng::Animator>()->IsInState("TargetActive"));
  Advance(0.5);
  EXPECT_TRUE(OnTheSpot());  // it stays while the work lasts
  Advance(1.5);
  EXPECT_FALSE(side->doingWork);
  EXPECT_TRUE(AtHome());
  EXPECT_TRUE(side->anim->IsInState("SideIdle"));
  EXPECT_TRUE(SwabFree());
  EXPECT_TRUE(side->drag()->enabled());
  EXPECT_EQ(Controller()->reportedMissions, 0);
  EXPECT_EQ(DoneLines("SideTool"), 1);
}

TEST_F(SideToolTest, APopupClosedDuringTheWorkLeavesItWorkingAndItComesHome) {
  LoadSide(true);
  Drop();
  Advance(0.5);
  ASSERT_TRUE(ReadingOpen());
  // This choice frees every tool while the side tool is still at work; the
  // finger is far from the spot.
  Tap(PointOf("Reading/B/Look"));
  Advance(0.1);
  EXPECT_TRUE(side->doingWork);
  EXPECT_TRUE(OnTheSpot());
  Advance(0.3);
  EXPECT_TRUE(OnTheSpot());
  Advance(2.0);
  EXPECT_FALSE(ReadingOpen());
  EXPECT_FALSE(side->doingWork);
  EXPECT_TRUE(AtHome());
  EXPECT_TRUE(SwabFree());
}

TEST_F(SideToolTest, APopupStillOpenWhenTheWorkEndsKeepsTheToolsLockedWithTheToolHome) {
  LoadSide(true);
  Drop();
  Advance(2.5);
  ASSERT_TRUE(ReadingOpen());
  EXPECT_FALSE(side->doingWork);
  EXPECT_TRUE(AtHome());
  EXPECT_FALSE(SwabFree());  // the popup's lock holds until it closes
  Tap(PointOf("Reading/A/Thermomether"));
  Advance(0.6);
  EXPECT_FALSE(ReadingOpen());
  EXPECT_TRUE(SwabFree());
  EXPECT_TRUE(AtHome());
}

TEST_F(SideToolTest, TheWaterRemoverTakesTheWaterOnce) {
  LoadSide(false, "WaterRemovalTool");
  Drop();
  Advance(0.1);
  EXPECT_TRUE(side->doingWork);
  EXPECT_FALSE(Any("Injuries/Target")->GetComponent<eng::BoxCollider2D>()->enabled());
  Advance(2.5);
  Drop();
  Advance(0.3);
  EXPECT_FALSE(side->doingWork);
  EXPECT_EQ(DoneLines("SideTool"), 1);
}

}  // namespace
}  // namespace hc::test
