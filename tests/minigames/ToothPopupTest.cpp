// The tooth choice through the real input path: the clamp dropped on a
// rotten tooth opens that tooth's popup; the tooth tapped there takes the
// rotten one's place; both teeth chosen count the clamp's step once.
#include "minigames/ToothPopup.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Graphic.h"
#include "minigames/MiniGameTestSupport.h"
#include "treatment/MenuManager.h"

namespace hc::test {
namespace {

// Builds the scene JSON of one rotten tooth. The outer 60 by 70 trigger is what the clamp is
// dropped on. Everything a choice must reveal starts switched off: the Tooth object is inactive,
// the NewTooth image has alpha 0, and the colliders of NewTooth and its Crown are disabled. The
// later checks therefore pass only if the choice changed these values.
std::string RottenTooth(const std::string& name, float x) {
  return R"({"name": ")" + name + R"(", "rect": )" + Rect(x, 100, 60, 70) + R"(, "components": [
           {"type": "BoxCollider2D", "isTrigger": true, "size": [60, 70]}], "children": [
           {"name": "Tooth", "rect": {}, "active": false, "children": [
             {"name": "Gum", "rect": {}},
             {"name": "NewTooth", "rect": {}, "tag": "Tooth", "components": [{"type": "Image", "color": [1, 1, 1, 0]},
               {"type": "BoxCollider2D", "isTrigger": true, "size": [40, 50], "enabled": false}], "children": [
               {"name": "Crown", "rect": {}, "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [30, 20],
                 "enabled": false}]}]}]},
           {"name": "Indicator", "rect": {}, "active": false},
           {"name": "AnimationHolder", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestTeeth"}]},
           {"name": "ParticleHolder", "rect": {}}]})";
}

class ToothChoiceTest : public MiniGameFixture {
 public:
  // Builds a fresh mouth: sprites, animator controller and level record are written first, because
  // the scene loaded after them refers to them by name.
  void LoadMouth() {
    CopySprite("tooth");
    CopySprite("tooth_gold");
    // The states have no transitions between them, so the animator can reach RottenTooth1Active or
    // RottenTooth2Active only when code puts it there.
    WriteFile("Animations/TestTeeth.controller.json",
              R"({"defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "RottenTooth1Active"}, {"name": "RottenTooth2Active"}]})");
    // Builds one popup with a White and a Gold button. Both pass the popup's own path in their
    // click data, which ties a choice to the popup it was made in. Only a popup built with
    // withClose can be left without choosing.
    auto popup = [](const std::string& name, bool withClose) {
      const std::string at = "GameCanvas/Menus/PopUps/" + name;
      std::string kids = R"({"name": "Teeth", "rect": {}, "children": [)" +
                         ChoiceButton(at + "/Teeth/White", -100, 0, "ToothPopup", "ToothSelected",
                                      R"("clampItem": "GameCanvas/Bar/Inner/Clamp", "popup": ")" + at + "\"", "tooth") +
                         "," +
                         ChoiceButton(at + "/Teeth/Gold", 100, 0, "ToothPopup", "ToothSelected",
                                      R"("clampItem": "GameCanvas/Bar/Inner/Clamp", "popup": ")" + at + "\"", "tooth_gold") +
                         "]}";
      if (withClose)
        // Closes without a choice (and frees the tools, as whoever closes a popup must).
        kids += R"(, {"name": "Close", "rect": )" + Rect(0, -150, 80, 80) + R"(, "components": [{"type": "Image"},
                  {"type": "Button", "onClick": [
                    {"target": "GameCanvas/Menus", "component": "MenuManager", "method": "ClosePopUpMenu", "object": ")" + at + R"("},
                    {"target": "GameCanvas/Bar/Inner/Clamp", "component": "HoldItemOverItem", "method": "EnableMovementForAllItems"}]}]})";
      return Popup(name, kids);
    };
    WriteLevels(Record(1, "1", "1"));
    // The minimum and maximum target counts are both 2, so the clamp always draws both teeth and
    // only their order is random. popupItems is listed in the same order as allTargetItems, which
    // pairs tooth 1 with Tooth1Select and tooth 2 with Tooth2Select. The tool Other has no
    // targets; it is there to show whether the remaining tools are locked.
    LoadPlayScene(RottenTooth("RottenTooth1", -200) + "," + RottenTooth("RottenTooth2", 200),
                  Tool("Clamp", 0, -240, R"("allTargetItems": ["GameCanvas/Injuries/RottenTooth1", "GameCanvas/Injuries/RottenTooth2"],
                       "targetItemsCountMin": 2, "targetItemsCountMax": 2, "justDragToAppropriatePlace": true,
                       "opensPopup": true, "opensAppropriatePanel": true,
                       "popupItems": ["GameCanvas/Menus/PopUps/Tooth1Select", "GameCanvas/Menus/PopUps/Tooth2Select"])") +
                      "," + Tool("Other", 300, -240, R"("allTargetItems": [])"),
                  R"("allItems": ["GameCanvas/Cam", "GameCanvas/Bar/Inner/Clamp"])",
                  popup("Tooth1Select", true) + "," + popup("Tooth2Select", false), R"({"name": "Cam", "rect": {}})");
    ASSERT_NE(Controller(), nullptr);
    Controller()->injuriesHolder->SetActive(true);
    clamp = ToolAt("Clamp");
    Step();
  }
  /// Drops the clamp on a tooth; the popup it opens has time to open.
  void DropOn(const std::string& tooth) {
    Advance(1.0);  // back home and free
    GrabOnto("Clamp", "Injuries/" + tooth);
    Release();
    Advance(0.6);
  }
  // Taps a tooth in an open popup, then waits 0.6 seconds so that the popup has closed before a
  // test reads its state.
  void Choose(const std::string& popup, const std::string& tooth) {
    Tap(PointOf(popup + "/Teeth/" + tooth));
    Advance(0.6);
  }
  eng::SceneObject* NewTooth(const std::string& rotten) { return Any(rotten + "/Tooth/NewTooth"); }
  // Returns the button's sprite as a raw pointer, so comparing with it asks for the very same
  // sprite object, not merely a similar one.
  const eng::Sprite* ChoiceSprite(const std::string& popup, const std::string& tooth) {
    return Any(popup + "/Teeth/" + tooth)->GetComponent<eng::Image>()->sprite.get();
  }
  // Any must also find inactive objects here, since a closed popup is still looked up to read its
  // flag.
  bool Open(const std::string& popup) { return Any("PopUps/" + popup)->activeSelf(); }
  // Set by LoadMouth and owned by the scene; each reload replaces it, so do not keep a copy across
  // loads.
  HoldItemOverItem* clamp = nullptr;
};

TEST_F(ToothChoiceTest, EachToothGetsTheToothChosenInItsOwnPopupAndBothCountTheClampOnce) {
  // The clamp draws its two teeth in a random order; each order opens the right popup.
  std::set<std::string> firstDrawn;
  // Six seeds are enough to meet both drawing orders; the check after the loop fails if a change
  // to the random generator leaves one of them out.
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    // The order matters: the reset comes first, the seed must be set before LoadMouth because the
    // teeth are drawn while the scene starts, and the cleared log makes DoneLines count this round
    // alone.
    ResetEngine();
    eng::Random::Seed(seed);
    log.Clear();
    LoadMouth();
    firstDrawn.insert(clamp->targetItems[0]->name());
    SCOPED_TRACE("seed " + std::to_string(seed) + ", first drawn " + clamp->targetItems[0]->name());

    // Starting with the second tooth shows that the popup follows the tooth that was hit, not the
    // order of play.
    DropOn("RottenTooth2");
    ASSERT_TRUE(Open("Tooth2Select"));
    EXPECT_FALSE(Open("Tooth1Select"));
    // While a popup is open the other tools cannot be dragged.
    EXPECT_FALSE(Obj("Inner/Other")->GetComponent<ItemDragScript>()->enabled());
    Choose("Tooth2Select", "Gold");
    EXPECT_FALSE(Open("Tooth2Select"));
    eng::SceneObject* gold = NewTooth("RottenTooth2");
    EXPECT_TRUE(gold->parent()->activeSelf());
    EXPECT_EQ(gold->GetComponent<eng::Image>()->sprite.get(), ChoiceSprite("Tooth2Select", "Gold"));
    EXPECT_EQ(gold->GetComponent<eng::Image>()->color.a, 1);
    EXPECT_EQ(gold->localScale().x, -1);  // the second tooth is the first one's mirror image
    EXPECT_TRUE(gold->GetComponent<eng::BoxCollider2D>()->enabled());
    // Child 0 is the Crown, whose smaller collider has to be enabled along with the tooth's own.
    EXPECT_TRUE(gold->GetChild(0)->GetComponent<eng::BoxCollider2D>()->enabled());
    EXPECT_TRUE(Any("RottenTooth2/AnimationHolder")->GetComponent<eng::Animator>()->IsInState("RottenTooth2Active"));
    EXPECT_TRUE(Controller()->toothTwoSet);
    EXPECT_FALSE(Controller()->toothOneSet);
    // One of two teeth is chosen, so the step is not yet reported.
    EXPECT_EQ(Controller()->reportedMissions, 0);
    EXPECT_TRUE(Obj("Inner/Other")->GetComponent<ItemDragScript>()->enabled());  // the choice freed the tools
    // A drop answered by a choice leaves the clamp's own done flags unset; here the step is
    // counted through the two tooth flags on the controller instead.
    EXPECT_FALSE(clamp->itemsDone[0] || clamp->itemsDone[1]);

    DropOn("RottenTooth1");
    ASSERT_TRUE(Open("Tooth1Select"));
    Choose("Tooth1Select", "White");
    EXPECT_EQ(NewTooth("RottenTooth1")->GetComponent<eng::Image>()->sprite.get(), ChoiceSprite("Tooth1Select", "White"));
    EXPECT_EQ(NewTooth("RottenTooth1")->localScale().x, 1);
    // The second tooth completes the pair: reported missions go from 0 to 1, and the phase's quest
    // count with them.
    EXPECT_EQ(Controller()->reportedMissions, 1);
    EXPECT_EQ(Controller()->phaseQuestsCompleted[0], 1);
    EXPECT_TRUE(Any("Inner/Clamp/TickMark")->GetComponent<eng::Animator>()->IsInState("ItemDoneAnimation"));
    EXPECT_EQ(DoneLines("ToothPopup"), 1);

    // Choosing again swaps the tooth and counts nothing.
    DropOn("RottenTooth1");
    ASSERT_TRUE(Open("Tooth1Select"));
    Choose("Tooth1Select", "Gold");
    EXPECT_EQ(NewTooth("RottenTooth1")->GetComponent<eng::Image>()->sprite.get(), ChoiceSprite("Tooth1Select", "Gold"));
    EXPECT_EQ(Controller()->reportedMissions, 1);
    EXPECT_EQ(DoneLines("ToothPopup"), 1);
  }
  // A set keeps each name once, so this holds only if each tooth was drawn first at least once
  // over the six seeds.
  EXPECT_EQ(firstDrawn, (std::set<std::string>{"RottenTooth1", "RottenTooth2"}));
}

// Covers the other way to finish the step, where the clamp's own count gets there before the
// choices do. The two ways must not add up to 2.
TEST_F(ToothChoiceTest, APopupClosedWithoutAChoiceLetsTheClampCountItselfAndTheChoicesCountNothingMore) {
  LoadMouth();
  DropOn("RottenTooth1");
  ASSERT_TRUE(Open("Tooth1Select"));
  // The button's two click actions close the popup and free the tools; without the second, the
  // next drop could not drag the clamp.
  Tap(PointOf("Tooth1Select/Close"));
  Advance(0.6);
  EXPECT_FALSE(Open("Tooth1Select"));
  // Both teeth are now done for the clamp: it finishes and counts its step.
  DropOn("RottenTooth2");
  // Checked before anything is chosen in the second popup, so this 1 can only come from the clamp
  // itself.
  EXPECT_EQ(Controller()->reportedMissions, 1);
  ASSERT_TRUE(Open("Tooth2Select"));
  Choose("Tooth2Select", "White");
  // The finished clamp can still be dropped on the tooth that was skipped, and its popup opens
  // again.
  DropOn("RottenTooth1");
  ASSERT_TRUE(Open("Tooth1Select"));
  Choose("Tooth1Select", "White");
  EXPECT_TRUE(Controller()->toothOneSet && Controller()->toothTwoSet);
  // Both teeth are now set, which would normally report the step, yet the count stays at the 1 the
  // clamp already reported.
  EXPECT_EQ(Controller()->reportedMissions, 1);
  EXPECT_EQ(Controller()->phaseQuestsCompleted[0], 1);
}

}  // namespace
}  // namespace hc::test
