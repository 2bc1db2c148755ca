// The bone puzzle through the real input path: the X-ray tool is dropped on
// the broken spot and opens the panel, the finger drags each bone piece onto
// the slot with its number, and the completion marks the tool's spot, counts
// the step once and hands the close button back.
#include "minigames/BonePuzzleManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "minigames/BonePartScript.h"
#include "minigames/MiniGameTestSupport.h"

namespace hc::test {
namespace {

class BonePuzzleTest : public MiniGameFixture {
 public:
  void SetUp() override {
    MiniGameFixture::SetUp();
    WriteFile("Animations/TestSlot.controller.json",
              R"({"defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "BonesSuccess"}]})");
    WriteFile("Animations/TestXRay.controller.json",
              R"({"defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "ToothFixed"}]})");
  }
  static std::string Piece(int n, float x, float y) {
    return R"({"name": "Bone)" + std::to_string(n) + R"(", "rect": )" + Rect(x, y, 60, 120) + R"(, "scale": [0.6, 0.6, 1],
             "components": [{"type": "Image"},
               {"type": "ItemDragScript", "draggingSpeed": 30, "scaleWhenGrabbed": true, "scaleVector": [1, 1, 1],
                "returnToStartPosition": false},
               {"type": "BonePartScript", "boneIndex": )" + std::to_string(n) + R"(, "placedSound": ""},
               {"type": "BoxCollider2D", "isTrigger": true, "size": [30, 40], "enabled": false}]})";
  }
  static std::string Slot(int n, float x, float y) {
    return R"({"name": "Slot)" + std::to_string(n) + R"(", "rect": )" + Rect(x, y, 60, 120) + R"(, "components": [
               {"type": "BoxCollider2D", "isTrigger": true, "size": [30, 40]},
               {"type": "BonePartScript", "boneIndex": )" + std::to_string(n) + R"(, "part": false,
                "smallImageObject": "GameCanvas/Menus/PopUps/Bones/Slot)" + std::to_string(n) + R"(/Badge"},
               {"type": "Animator", "controller": "Animations/TestSlot"}],
             "children": [{"name": "Badge", "rect": {}}]})";
  }
  /// The X-ray tool on the spot "Break", the puzzle with two pieces (left) and
  /// their slots (right), and a button "Opener" that opens the panel by itself.
  void LoadPuzzle() {
    const std::string bones = "GameCanvas/Menus/PopUps/Bones";
    const std::string xray = Tool("XRay", 0, -240, R"("allTargetItems": ["GameCanvas/Injuries/Break"],
        "allIndicatorImagesObjectHolders": ["GameCanvas/Injuries/Break/Indicator"], "justDragToAppropriatePlace": true,
        "itemAnimatedWhenOverItem": true, "animationName": "ToolWork",
        "opensPopup": true, "justOpensPopup": true, "thisItemOpensMiniGame": true, "itemPopup": ")" + bones + "\"");
    const std::string panel = R"({"name": "Bones", "rect": {}, "active": false, "components": [{"type": "Menu"},
        {"type": "Animator", "controller": "Animations/TestPopup"},
        {"type": "BonePuzzleManager", "maxPoints": 2, "bonePartsReturningSpeed": 20, "bonePartsDraggingSpeed": 30,
         "boneParts": [")" + bones + R"(/Bone1", ")" + bones + R"(/Bone2"], "rendgenItem": "GameCanvas/Bar/Inner/XRay",
         "closeButton": ")" + bones + R"(/Close", "closeButtonFinishedAnimationHolder": ")" + bones + R"(/Close/Done",
         "brokenToothAnimator": ")" + bones + R"(/Picture"},
        {"type": "ItemGame", "partOfPhase": true}], "children": [
        {"name": "Picture", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestXRay"}]},
        )" + Slot(1, 250, 150) + "," + Slot(2, 250, -50) + "," + Piece(1, -250, 150) + "," + Piece(2, -250, -50) + R"(,
        )" + PanelClose(bones, "GameCanvas/Bar/Inner/XRay", 500, 280) + "]}";
    const std::string opener = PanelOpener(bones, -500, 300);
    LoadOneToolLevel(Spot("Break", -200, 100), xray, "XRay", panel, opener);
    game = Any("PopUps/Bones")->GetComponent<BonePuzzleManager>();
    xrayTool = ToolAt("XRay");
    ASSERT_NE(game, nullptr);
  }
  BonePartScript* Part(const std::string& name) { return Any("Bones/" + name)->GetComponent<BonePartScript>(); }
  /// Drags a piece from where it lies to a point and lets go.
  void DragPiece(int n, eng::Vec2 to) {
    Press(ScreenOf(Any("Bones/Bone" + std::to_string(n))));
    MoveTo(to, 12);
    Hold(6);
    Release();
  }
  eng::Button* CloseButton() { return Any("Bones/Close")->GetComponent<eng::Button>(); }
  BonePuzzleManager* game = nullptr;
  HoldItemOverItem* xrayTool = nullptr;
};

TEST_F(BonePuzzleTest, PiecesOnTheirSlotsWinAndMarkTheSpotTheXRayToolOpenedThePanelFrom) {
  LoadPuzzle();
  GrabOnto("XRay", "Injuries/Break");
  Release();
  ASSERT_TRUE(Any("PopUps/Bones")->activeSelf());
  EXPECT_FALSE(xrayTool->itemsDone[0]);  // the drop only opens the game
  Advance(0.6);
  // The tool has left its spot (it was let go and flew off): it no longer knows it.
  EXPECT_EQ(xrayTool->activeGameobject.get(), nullptr);
  EXPECT_EQ(game->openerSpot(), 0);

  DragPiece(1, ScreenOf(Any("Bones/Slot1")));
  Advance(0.6);
  EXPECT_TRUE(Part("Bone1")->boneMatched);
  EXPECT_NEAR(Any("Bones/Bone1")->localPosition().x, Any("Bones/Slot1")->localPosition().x, 0.05);
  EXPECT_NEAR(Any("Bones/Bone1")->localPosition().y, Any("Bones/Slot1")->localPosition().y, 0.05);
  EXPECT_FALSE(Any("Slot1/Badge")->activeSelf());
  EXPECT_TRUE(Any("Bones/Slot1")->GetComponent<eng::Animator>()->IsInState("BonesSuccess"));
  EXPECT_EQ(BonePuzzleManager::points, 1);
  // A placed piece stays put under the finger.
  DragPiece(1, At(0, 0));
  EXPECT_NEAR(Any("Bones/Bone1")->localPosition().x, Any("Bones/Slot1")->localPosition().x, 0.05);

  DragPiece(2, ScreenOf(Any("Bones/Slot2")));
  Step(2);
  // The completion: the close button is locked for 1.2 s, then handed back.
  EXPECT_FALSE(CloseButton()->interactable);
  Advance(0.3);
  EXPECT_TRUE(Any("Bones/Picture")->GetComponent<eng::Animator>()->IsInState("ToothFixed"));
  EXPECT_TRUE(xrayTool->itemsDone[0]);
  EXPECT_TRUE(Any("Inner/XRay/TickMark")->GetComponent<eng::Animator>()->IsInState("ItemDoneAnimation"));
  EXPECT_TRUE(Any("Close/Done")->activeSelf());
  EXPECT_EQ(Controller()->reportedMissions, 1);
  EXPECT_EQ(DoneLines("BonePuzzleManager"), 1);
  EXPECT_FALSE(CloseButton()->interactable);
  Advance(1.0);
  EXPECT_TRUE(CloseButton()->interactable);
  EXPECT_TRUE(xrayTool->drag()->enabled());

  Tap(PointOf("Bones/Close"));
  Advance(0.6);
  EXPECT_FALSE(Any("PopUps/Bones")->activeSelf());
  // Reopened, the won puzzle keeps its pieces and counts nothing more.
  Tap(PointOf("Opener"));
  Advance(1.5);
  EXPECT_TRUE(Part("Bone1")->boneMatched);
  EXPECT_TRUE(Part("Bone2")->boneMatched);
  EXPECT_EQ(Controller()->reportedMissions, 1);
  EXPECT_EQ(DoneLines("BonePuzzleManager"), 1);
}

TEST_F(BonePuzzleTest, APanelOpenedWhileTheToolIsOnNoSpotIsWonMarksNothingAndCanStillBeClosed) {
  LoadPuzzle();
  Tap(PointOf("Opener"));
  Advance(0.6);
  ASSERT_TRUE(Any("PopUps/Bones")->activeSelf());
  EXPECT_EQ(game->openerSpot(), -1);
  DragPiece(1, ScreenOf(Any("Bones/Slot1")));
  DragPiece(2, ScreenOf(Any("Bones/Slot2")));
  Advance(1.6);
  EXPECT_NE(log.text().find("is unknown (index -1); it is not marked"), std::string::npos) << log.text();
  EXPECT_FALSE(xrayTool->itemsDone[0]);
  EXPECT_EQ(Controller()->reportedMissions, 1);  // only the marking is skipped
  EXPECT_TRUE(CloseButton()->interactable);
  Tap(PointOf("Bones/Close"));
  Advance(0.6);
  EXPECT_FALSE(Any("PopUps/Bones")->activeSelf());
}

TEST_F(BonePuzzleTest, APieceLetGoOnTheWrongSlotFliesBackWhateverTheScreenSaysItsDpiIs) {
  // dpi 0 (or less) is taken as 96: the piece must still come back; at 192 it flies twice as fast.
  int framesAt96 = 0;
  for (float dpi : {96.0f, 0.0f, -20.0f, 192.0f}) {
    SCOPED_TRACE("dpi " + std::to_string(dpi));
    ResetEngine();
    eng::Screen::Set(1280, 720, dpi);
    LoadPuzzle();
    Tap(PointOf("Opener"));
    Advance(0.6);
    eng::SceneObject* piece = Any("Bones/Bone1");
    const eng::Vec3 start = piece->localPosition();
    Press(ScreenOf(piece));
    MoveTo(ScreenOf(Any("Bones/Slot2")), 12);
    Hold(6);
    EXPECT_NEAR(piece->localScale().x, 1.0f, 1e-4);  // grabbed, it has the slot's size
    Release();
    EXPECT_FALSE(Part("Bone1")->boneMatched);
    EXPECT_NEAR(piece->localScale().x, 0.6f, 1e-4);  // back to the tray's size at once
    int frames = 0;
    while (eng::Vec3::Distance(piece->localPosition(), start) > 0.01f && frames < 300) {
      Step();
      ++frames;
    }
    EXPECT_LT(frames, 300) << "the piece never came back";
    EXPECT_EQ(BonePuzzleManager::points, 0);
    EXPECT_FALSE(Any("Bones/Bone1")->GetComponent<eng::Collider2D>()->enabled());
    if (dpi == 96.0f) framesAt96 = frames;
    if (dpi <= 0) { EXPECT_NEAR(frames, framesAt96, 1); }
    if (dpi == 192.0f) { EXPECT_LE(frames, framesAt96 * 0.6); }
  }
  eng::Screen::Set(1280, 720, 96);
}

}  // namespace
}  // namespace hc::test
