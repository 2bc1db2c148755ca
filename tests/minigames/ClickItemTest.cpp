// A click item through the real input path: until its mini-game is won a
// touch opens the mini-game's panel and the tool stays put; the won
// mini-game turns it into an ordinary held tool.
#include "minigames/ClickItem.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "minigames/MiniGameTestSupport.h"

namespace hc::test {
namespace {

class ClickItemTest : public MiniGameFixture {
 public:
  void LoadPotion() {
    std::string potion = Tool("Potion", 0, -240, R"("allTargetItems": ["GameCanvas/Injuries/SpotA"], "progressTime": 0.2)");
    potion.insert(potion.find(R"({"type": "Animator")"), R"({"type": "ClickItem",
        "actualItemGraphics": "GameCanvas/Bar/Inner/Potion/Real", "miniGameNotPlayedGraphics": "GameCanvas/Bar/Inner/Potion/Before",
        "miniGamePanel": "GameCanvas/Menus/PopUps/Brew"}, )");
    potion.insert(potion.rfind("]}"), R"(, {"name": "Real", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestTool"}]},
        {"name": "Before", "rect": {}})");
    // The panel's "won" button stands for the mini-game's completion: it
    // swaps the tool and closes the panel.
    const std::string panel = Popup("Brew", R"({"name": "Won", "rect": )" + Rect(300, 200, 100, 100) + R"(, "components": [
        {"type": "Image"}, {"type": "Button", "onClick": [
          {"target": "GameCanvas/Bar/Inner/Potion", "component": "ClickItem", "method": "SwapGraphicsWhenMiniGameIsCompleted"},
          {"target": "GameCanvas/Menus", "component": "MenuManager", "method": "ClosePopUpMenu",
           "object": "GameCanvas/Menus/PopUps/Brew"}]}]})");
    WriteLevels(Record(1, "1", "1"));
    LoadPlayScene(Spot("SpotA", -200, 100), potion, R"("allItems": ["GameCanvas/Cam", "GameCanvas/Bar/Inner/Potion"])", panel,
                  R"({"name": "Cam", "rect": {}})");
    ASSERT_NE(Controller(), nullptr);
    Controller()->injuriesHolder->SetActive(true);
    Step();
  }
};

TEST_F(ClickItemTest, BeforeItsMiniGameATouchOpensThePanelAfterwardsItIsAHeldTool) {
  LoadPotion();
  eng::SceneObject* potion = Obj("Inner/Potion");
  const eng::Vec3 home = potion->localPosition();
  EXPECT_FALSE(Any("Potion/Real")->activeSelf());
  GrabOnto("Potion", "Injuries/SpotA");
  EXPECT_TRUE(Any("PopUps/Brew")->activeSelf());
  EXPECT_EQ(potion->localPosition().x, home.x);  // it does not follow the finger
  Release();
  Advance(0.5);

  Tap(PointOf("Brew/Won"));
  auto* click = potion->GetComponent<ClickItem>();
  EXPECT_TRUE(click->miniGameCompleted);
  EXPECT_FALSE(click->enabled());
  EXPECT_TRUE(Any("Potion/Real")->activeSelf());
  EXPECT_FALSE(Any("Potion/Before")->activeSelf());
  EXPECT_EQ(ToolAt("Potion")->anim.get(), Any("Potion/Real")->GetComponent<eng::Animator>());
  Advance(0.5);
  EXPECT_FALSE(Any("PopUps/Brew")->activeSelf());

  GrabOnto("Potion", "Injuries/SpotA");
  Hold(30);
  Release();
  EXPECT_FALSE(Any("PopUps/Brew")->activeSelf());
  EXPECT_EQ(Controller()->reportedMissions, 1);
}

}  // namespace
}  // namespace hc::test
