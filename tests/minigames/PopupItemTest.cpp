// Chooser popups through the real input path: a drop opens the tool's
// popup, a tap on a choice puts it on the patient, counts the tool's step
// once and frees the tools; a re-choice in the reopened popup counts nothing.
#include "minigames/PopupItem.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "minigames/MiniGameTestSupport.h"
#include "treatment/MenuManager.h"
#include "treatment/TargetItem.h"

namespace hc::test {
namespace {

constexpr const char* kPopup = "GameCanvas/Menus/PopUps/Chooser";

class PopupTest : public MiniGameFixture {
 public:
  /// A drop tool "Picker" on SpotA opening the popup "Chooser" with the
  /// appearance choices Red and Blue (and a locked Green); `reopens`: the
  /// tool's spot is finished by a short wait and a drop on it opens the
  /// popup again.
  void LoadPicker(bool reopens, const std::string& popupItemExtra = "") {
    for (const char* s : {"mitten_red", "mitten_blue", "mitten_green"}) CopySprite(s);
    std::string picker = R"("allTargetItems": ["GameCanvas/Injuries/SpotA"], "justDragToAppropriatePlace": true,
        "opensPopup": true, "itemPopup": ")" + std::string(kPopup) + R"(", "needSpriteSetAndAnimationPlay": true)";
    if (reopens) picker += R"(, "justOpensPopup": true, "needsWaitTime": true, "waitTime": 0.3)";
    auto choice = [&](const std::string& slot, float x, const std::string& sprite, bool locked) {
      return R"({"name": ")" + slot + R"(", "rect": {}, "children": [)" +
             ChoiceButton(std::string(kPopup) + "/" + slot + "/Mitten", x, 0, "PopupItem", "PopupItemClicked",
                          R"("itemForThisPopup": "GameCanvas/Bar/Inner/Picker", "popupItemSprite": ")" + sprite +
                              R"(", "popup": ")" + kPopup + "\"" + (locked ? R"(, "locked": true)" : "") + popupItemExtra,
                          sprite) +
             "]}";
    };
    const std::string popup = Popup("Chooser", choice("Red", -150, "mitten_red", false) + "," +
                                                   choice("Blue", 0, "mitten_blue", false) + "," +
                                                   choice("Green", 150, "mitten_green", true));
    WriteLevels(Record(1, "1", "1"));
    LoadPlayScene(PictureSpot("SpotA", 0, 100), Tool("Picker", 0, -240, picker) + "," +
                                                    Tool("Other", 300, -240, R"("allTargetItems": [])"),
                  R"("allItems": ["GameCanvas/Cam", "GameCanvas/Bar/Inner/Picker"])", popup, R"({"name": "Cam", "rect": {}})");
    ASSERT_NE(Controller(), nullptr);
    Controller()->menuManager->disabledObjects.push_back(Any("PopUps/Chooser"));
    Controller()->injuriesHolder->SetActive(true);
    picker_ = ToolAt("Picker");
    Step();
  }
  void DropPicker() {
    GrabOnto("Picker", "Injuries/SpotA");
    Release();
  }
  bool PopupShown() { return Any("PopUps/Chooser")->activeSelf(); }
  const eng::Sprite* OnThePatient() {
    return Any("SpotA/AnimationHolder/Result")->GetComponent<eng::Image>()->sprite.get();
  }
  const eng::Sprite* OfChoice(const std::string& slot) {
    return Any("Chooser/" + slot + "/Mitten")->GetComponent<eng::Image>()->sprite.get();
  }
  bool OthersFree() { return Obj("Inner/Other")->GetComponent<ItemDragScript>()->enabled(); }
  HoldItemOverItem* picker_ = nullptr;
};

TEST_F(PopupTest, AChoiceShowsOnThePatientCountsOnceAndAReChoiceInTheReopenedPopupNotAgain) {
  LoadPicker(true);
  DropPicker();
  Advance(0.8);
  ASSERT_TRUE(PopupShown());
  EXPECT_FALSE(OthersFree());  // the popup's drop locked the tools

  Tap(PointOf("Chooser/Red/Mitten"));
  Advance(0.6);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(OnThePatient(), OfChoice("Red"));
  EXPECT_TRUE(Any("SpotA/AnimationHolder")->GetComponent<eng::Animator>()->IsInState("SpotAActive"));
  EXPECT_EQ(Controller()->reportedMissions, 1);
  EXPECT_EQ(DoneLines("PopupItem"), 1);
  EXPECT_TRUE(OthersFree());

  // Dropped on its finished spot again, the tool offers the choice again.
  Advance(1.0);
  DropPicker();
  Advance(0.8);
  ASSERT_TRUE(PopupShown());
  Tap(PointOf("Chooser/Blue/Mitten"));
  Advance(0.6);
  EXPECT_EQ(OnThePatient(), OfChoice("Blue"));
  EXPECT_EQ(Controller()->reportedMissions, 1);
  EXPECT_EQ(Controller()->phaseQuestsCompleted[0], 1);
  EXPECT_EQ(DoneLines("PopupItem"), 1);
  EXPECT_TRUE(OthersFree());
}

TEST_F(PopupTest, WithoutAReopeningTheChoiceItselfCountsTheStep) {
  LoadPicker(false);
  DropPicker();
  Advance(0.8);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Controller()->reportedMissions, 0);  // not before the child has chosen
  Tap(PointOf("Chooser/Blue/Mitten"));
  Advance(0.6);
  EXPECT_EQ(OnThePatient(), OfChoice("Blue"));
  EXPECT_EQ(Controller()->reportedMissions, 1);
  EXPECT_TRUE(Any("Inner/Picker/TickMark")->GetComponent<eng::Animator>()->IsInState("ItemDoneAnimation"));
  EXPECT_TRUE(OthersFree());
}

TEST_F(PopupTest, ALockedChoiceIgnoresTheTapAndThePopupStaysOpen) {
  LoadPicker(false);
  DropPicker();
  Advance(0.8);
  Tap(PointOf("Chooser/Green/Mitten"));
  Advance(0.6);
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(Controller()->reportedMissions, 0);
  EXPECT_NE(OnThePatient(), OfChoice("Green"));
}

TEST_F(PopupTest, AChoiceThatNeedsTimeLeavesTheCountToTheToolsWaitWhichCountsOnce) {
  LoadPicker(false, R"(, "needsWaitTime": true, "timeWait": 1.0)");
  // The tool finishes a spot after a wait of its own: 3 s after the drop.
  picker_->needsWaitTime = true;
  picker_->justOpensPopup = true;
  picker_->waitTime = 3.0f;
  DropPicker();
  Advance(0.8);
  Tap(PointOf("Chooser/Red/Mitten"));
  EXPECT_EQ(OnThePatient(), OfChoice("Red"));
  EXPECT_EQ(Controller()->reportedMissions, 0);  // the popup does not count it
  Advance(1.3);
  EXPECT_EQ(Controller()->reportedMissions, 1);  // the wait the choice started
  Advance(3.0);
  EXPECT_EQ(Controller()->reportedMissions, 1);  // the drop's own wait counts nothing more
}

}  // namespace
}  // namespace hc::test
