// The X-ray frame through the real input path: dragged (and grown while
// held), its bones picture stays where it is on screen and keeps its size,
// so the frame's window shows the bones under it.
#include "minigames/Rendgen.h"

#include <gtest/gtest.h>

#include "minigames/MiniGameTestSupport.h"

namespace hc::test {
namespace {

class RendgenTest : public MiniGameFixture {
 public:
  void LoadFrame(bool anchored) {
    std::string frame = Tool("Frame", 0, -240, R"("allTargetItems": [])",
                             R"("draggingSpeed": 30, "scaleWhenGrabbed": true, "scaleVector": [1.5, 1.5, 1])");
    frame.insert(frame.find(R"({"type": "Animator")"), std::string(R"({"type": "Rendgen",
        "bonesImage": "GameCanvas/Bar/Inner/Frame/Window/Bones")") + (anchored ? R"(, "bonesAnchor": "GameCanvas/CharacterHolder")" : "") +
        "}, ");
    frame.insert(frame.rfind("]}"), R"(, {"name": "Window", "rect": )" + Rect(0, 10, 90, 80) + R"(, "components": [{"type": "RectMask2D"}],
        "children": [{"name": "Bones", "rect": {}, "children": [
          {"name": "Picture", "rect": )" + Rect(0, 70, 520, 520) + R"(, "components": [{"type": "Image"}]}]}]})");
    WriteLevels(Record(1, "1", "1"));
    LoadPlayScene("", frame, R"("allItems": ["GameCanvas/Cam", "GameCanvas/Bar/Inner/Frame"])", "", R"({"name": "Cam", "rect": {}})");
    ASSERT_NE(Controller(), nullptr);
    Step();
  }
  eng::Vec2 BonesOnScreen() { return ScreenOf(Any("Window/Bones")); }
};

TEST_F(RendgenTest, DraggingTheFrameLeavesTheBonesWhereTheyAreOnScreen) {
  for (bool anchored : {true, false}) {
    SCOPED_TRACE(anchored ? "on the patient's place" : "on the tool bar's origin");
    ResetEngine();
    LoadFrame(anchored);
    eng::SceneObject* anchor = anchored ? Any("GameCanvas/CharacterHolder") : Any("GameCanvas/Bar");
    // The bones lie on the anchor's origin, at its size.
    const eng::Vec2 bones = BonesOnScreen();
    EXPECT_NEAR(bones.x, ScreenOf(anchor).x, 0.5);
    EXPECT_NEAR(bones.y, ScreenOf(anchor).y, 0.5);
    Press(ScreenOf(Obj("Inner/Frame")));
    for (eng::Vec2 to : {At(-300, 100), At(250, 200), At(0, -100)}) {
      MoveTo(to, 10);
      Hold(10);
      EXPECT_LT((ScreenOf(Obj("Inner/Frame")) - to).Length(), 20.0f) << "the frame follows the finger";
      EXPECT_NEAR(BonesOnScreen().x, bones.x, 0.5);
      EXPECT_NEAR(BonesOnScreen().y, bones.y, 0.5);
      EXPECT_NEAR(Any("Window/Bones")->lossyScale().x, anchor->lossyScale().x, 1e-5) << "grown frame, same bones";
    }
    Release();
    Advance(1.5);
    EXPECT_NEAR(BonesOnScreen().x, bones.x, 0.5);
    EXPECT_NEAR(BonesOnScreen().y, bones.y, 0.5);
  }
}

}  // namespace
}  // namespace hc::test
