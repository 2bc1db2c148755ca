// The taping tool through the real input path: the finger drags it onto a
// spot, lets go and taps it; a tool with two spots goes home after the first
// and tapes the second the same way.
#include "minigames/TapingItem.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "minigames/MiniGameTestSupport.h"

namespace hc::test {
namespace {

class TapingTest : public MiniGameFixture {
 public:
  void LoadTape(const std::vector<std::string>& spots, int taps) {
    std::string spotJson;
    float x = -200;
    for (auto& s : spots) {
      spotJson += (spotJson.empty() ? "" : ",") + Spot(s, x, 100);
      x += 400;
    }
    WriteLevels(Record(1, "1", "1"));
    LoadPlayScene(spotJson, TapeTool(spots, taps) + "," + Tool("Swab", 300, -240, R"("allTargetItems": [])"),
                  R"("allItems": ["GameCanvas/Cam", "GameCanvas/Bar/Inner/Tape"])", "",
                  R"({"name": "Cam", "rect": {}}, )" + HintCard());
    ASSERT_NE(Controller(), nullptr);
    Controller()->injuriesHolder->SetActive(true);
    tape = Obj("Inner/Tape")->GetComponent<TapingItem>();
    ASSERT_NE(tape, nullptr);
    Step();
  }
  /// Drags the tool onto spot `i` of its drawn spots and lets go.
  void DropOn(size_t i) {
    Press(ScreenOf(tape->gameObject()));
    MoveTo(ScreenOf(tape->targetItems[i].get()), 12);
    Hold(2);
    Release();
  }
  eng::Animator* ToolAnim() { return tape->anim.get(); }
  TapingItem* tape = nullptr;
};

TEST_F(TapingTest, AToolWithTwoSpotsTapesBothGoingHomeInBetweenAndReportsOnce) {
  LoadTape({"SpotA", "SpotB"}, 3);
  ItemDragScript* drag = tape->drag();
  const eng::Vec3 home = tape->gameObject()->localPosition();

  // Held: the markers of both spots and the hint card show.
  Press(ScreenOf(tape->gameObject()));
  Hold(2);
  EXPECT_TRUE(tape->indicatorImagesObjects[0]->activeSelf());
  EXPECT_TRUE(tape->indicatorImagesObjects[1]->activeSelf());
  EXPECT_TRUE(Any("GameCanvas/HintCard")->activeSelf());
  Release();
  Advance(1.0);
  EXPECT_FALSE(Any("GameCanvas/HintCard")->activeSelf());

  for (size_t spot = 0; spot < 2; ++spot) {
    SCOPED_TRACE("spot " + std::to_string(spot));
    DropOn(spot);
    Advance(1.0);
    ASSERT_TRUE(tape->readyForTapping);
    eng::SceneObject* at = tape->targetItems[spot].get();
    EXPECT_NEAR(tape->gameObject()->position().x, at->position().x, 0.03);
    EXPECT_NEAR(tape->gameObject()->position().y, at->position().y, 0.03);
    EXPECT_TRUE(Any("Inner/Tape/TapHint")->activeSelf());
    EXPECT_TRUE(at->FindChild("AnimationHolder")->GetComponent<eng::Animator>()->IsInState(at->name() + "Active"));
    EXPECT_FALSE(Obj("Inner/Swab")->GetComponent<ItemDragScript>()->enabled());  // nothing else can be picked up
    EXPECT_FALSE(drag->enabled());

    // Every tap but the last plays the taping state; a tap while it plays is not taken.
    Tap(ScreenOf(tape->gameObject()));
    EXPECT_TRUE(ToolAnim()->IsInState("PlasterTap"));
    Tap(ScreenOf(tape->gameObject()));
    Advance(0.8);
    EXPECT_EQ(tape->tapsOnItem, 1);
    Tap(ScreenOf(tape->gameObject()));
    EXPECT_TRUE(ToolAnim()->IsInState("PlasterTap"));
    Advance(0.8);
    Tap(ScreenOf(tape->gameObject()));
    EXPECT_TRUE(ToolAnim()->IsInState("TapeTapingFinal"));
    Advance(0.8);
    EXPECT_TRUE(tape->itemsDone[spot]);

    // Taped: the tool goes home, ready for what is left.
    EXPECT_FALSE(tape->readyForTapping);
    if (spot == 1) { EXPECT_TRUE(Any("HintCard/Check/Icon")->GetComponent<eng::Animator>()->IsInState("CheckIconFinished")); }
    Advance(1.5);
    EXPECT_TRUE(drag->enabled());
    EXPECT_NEAR(tape->gameObject()->localPosition().x, home.x, 0.01);
    EXPECT_NEAR(tape->gameObject()->localPosition().y, home.y, 0.01);
    EXPECT_TRUE(Obj("Inner/Swab")->GetComponent<ItemDragScript>()->enabled());
    if (spot == 0) {
      EXPECT_TRUE(tape->canTap);
      EXPECT_EQ(tape->tapsOnItem, 0);
      EXPECT_FALSE(Any("Inner/Tape/TapHint")->activeSelf());
      EXPECT_EQ(Controller()->reportedMissions, 0);
      // The taped spot ignores the tool.
      DropOn(0);
      Advance(1.0);
      EXPECT_FALSE(tape->readyForTapping);
      EXPECT_FALSE(tape->arriving());
      Advance(1.5);
    }
  }
  EXPECT_EQ(Controller()->reportedMissions, 1);
  EXPECT_EQ(Controller()->phaseQuestsCompleted[0], 1);
  EXPECT_EQ(DoneLines("TapingItem"), 1);
  EXPECT_TRUE(Controller()->cameraStepShown);  // the last phase is finished: on to the camera
  EXPECT_FALSE(Any("GameCanvas/HintCard")->activeSelf());
}

TEST_F(TapingTest, TapsNeededDecideWhichTapIsTheLast) {
  for (int taps : {1, 2, 4}) {
    SCOPED_TRACE(std::to_string(taps) + " taps");
    ResetEngine();
    LoadTape({"SpotA"}, taps);
    DropOn(0);
    Advance(1.0);
    for (int k = 0; k < taps; ++k) {
      Tap(ScreenOf(tape->gameObject()));
      EXPECT_TRUE(ToolAnim()->IsInState(k == taps - 1 ? "TapeTapingFinal" : "PlasterTap")) << "tap " << k + 1;
      Advance(0.8);
    }
    EXPECT_TRUE(tape->CheckIfAllItemsAreFinished());
    EXPECT_EQ(Controller()->reportedMissions, 1);
  }
}

}  // namespace
}  // namespace hc::test
