/*
 * Drives the button, toggle, slider, scroll view and event trigger with scripted touches on scenes
 * built from JSON text, and checks both the widgets' state and the calls they make. Touches are
 * set on src and take effect when frames are run, so a press, move or release is followed by Step
 * or Advance before its result is read. Bound calls that reach the Receiver end up as strings in a
 * shared log, which Take returns and empties. ScrollScene and kSliderParts supply the larger
 * scenes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "PointerTestSupport.h"

namespace hc::test {
namespace {

using eng::Vec2;
using Strings = std::vector<std::string>;

class WidgetTest : public PointerFixture {};

TEST_F(WidgetTest, ButtonClickRunsSceneCallsThenListenersAndTintsWhilePressed) {
  // A call names its target, its method and at most one argument, keyed by the argument's type;
  // "Say" leaves the component out. The SetActive call writes nothing to the log, so its effect is
  // checked on the panel itself.
  LoadCanvas(Element("Panel", 300, 200, 50, 50) + "," +
             Element("Btn", 0, 0, 160, 60, R"({"type": "Button", "colors": {"pressedColor": "#FF0000", "fadeDuration": 0},
               "onClick": [
                 {"target": "Receiver", "component": "Target", "method": "Hit", "int": 4},
                 {"target": "Receiver", "method": "Say", "string": "hi"},
                 {"target": "Receiver", "component": "Target", "method": "Take", "object": "Canvas/Btn"},
                 {"target": "Canvas/Panel", "component": "SceneObject", "method": "SetActive", "bool": false}]})"));
  auto* button = Obj("Canvas/Btn")->GetComponent<eng::Button>();
  auto* image = Obj("Canvas/Btn")->GetComponent<eng::Image>();
  button->onClick.Connect([] { Events().push_back("listener"); });

  src->BeginTouch(0, At(10, 5));
  Step();
  EXPECT_EQ(image->tintColor(), eng::Color(1, 0, 0, 1));
  EXPECT_EQ(image->color, eng::Color(1, 1, 1, 1));  // the game's colour is left alone
  EXPECT_TRUE(Take().empty());
  src->EndTouch(0);
  Step();
  // Scene calls run in the order of the data, and the listener connected in code comes after them.
  EXPECT_EQ(Take(), (Strings{"Hit 4", "Say hi", "Take Btn", "listener"}));
  EXPECT_FALSE(Obj("Canvas")->FindChild("Panel")->activeSelf());  // Find sees active objects only
  EXPECT_EQ(image->tintColor(), eng::Color(1, 1, 1, 1));

  // Released elsewhere: no click. A disabled button component: no click.
  src->BeginTouch(0, At(0, 0));
  Step();
  // y 200 is far past the button's upper edge at 30, so the release there must not count as a
  // click.
  src->MoveTouch(0, At(0, 200));
  Step();
  src->EndTouch(0);
  Step();
  button->SetEnabled(false);
  Tap(0, At(0, 0));
  EXPECT_TRUE(Take().empty());
}

TEST_F(WidgetTest, TintFadesOverTheFadeDuration) {
  LoadCanvas(Element("Btn", 0, 0, 100, 100, R"({"type": "Button", "colors": {"pressedColor": "#000000", "fadeDuration": 0.1}})"));
  auto* image = Obj("Canvas/Btn")->GetComponent<eng::Image>();
  src->BeginTouch(0, At(0, 0));
  Step();
  // One frame into a 0.1 s fade from white to black, red is strictly between 1 and 0; after 0.2 s
  // more it is exactly 0.
  float r = image->tintColor().r;
  EXPECT_GT(r, 0.0f);
  EXPECT_LT(r, 1.0f);
  Advance(0.2);
  EXPECT_EQ(image->tintColor(), eng::Color(0, 0, 0, 1));
}

TEST_F(WidgetTest, ToggleFlipsAndPassesItsValueToBoundCalls) {
  // A call marked dynamic receives the toggle's new value in place of a fixed argument from the
  // data, which gives "Flag true" and then "Flag false".
  LoadCanvas(Element("Tog", 0, 0, 60, 60, R"({"type": "Toggle", "isOn": false, "graphic": "Canvas/Tog/Check",
                       "onValueChanged": [{"target": "Receiver", "component": "Target", "method": "Flag", "dynamic": true}]})",
                     Element("Check", 0, 0, 40, 40)));
  auto* toggle = Obj("Canvas/Tog")->GetComponent<eng::Toggle>();
  auto* check = Obj("Canvas/Tog/Check")->GetComponent<eng::Image>();
  EXPECT_EQ(check->tintColor().a, 0);
  Tap(0, At(0, 0));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(check->tintColor().a, 1);
  Tap(0, At(0, 0));
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(Take(), (Strings{"Flag true", "Flag false"}));
  // The silent setter still updates the check mark; what it leaves out is the bound call.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(check->tintColor().a, 1);
}

// The fill starts with both x anchors at 0 and no width, so its right anchor alone sets how far it
// reaches. Its area and the handle's area stretch over the slider, which lets a value from 0 to 1
// serve directly as an anchor.
const char* kSliderParts = R"(
  {"name": "Fill Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
    {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}, "components": [{"type": "Image"}]}]},
  {"name": "Handle Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
    {"name": "Handle", "rect": {"sizeDelta": [20, 20]}, "components": [{"type": "Image"}]}]})";

TEST_F(WidgetTest, DraggingMovesTheSliderAndItsFillAndHandle) {
  LoadCanvas(Element("Slider", 0, 0, 200, 20, R"({"type": "Slider", "fillRect": "Canvas/Slider/Fill Area/Fill",
                       "handleRect": "Canvas/Slider/Handle Area/Handle",
                       "onValueChanged": [{"target": "Receiver", "component": "Target", "method": "Amount", "dynamic": true}]})",
                     kSliderParts));
  auto* slider = Obj("Canvas/Slider")->GetComponent<eng::Slider>();
  auto* fill = Obj("Canvas/Slider/Fill Area/Fill")->GetComponent<eng::RectTransform>();
  auto* handle = Obj("Canvas/Slider/Handle Area/Handle")->GetComponent<eng::RectTransform>();
  std::vector<float> seen;
  slider->onValueChanged.Connect([&](float v) { seen.push_back(v); });

  // The track runs from x = -100 to 100; pressing it jumps there, dragging follows.
  src->BeginTouch(0, At(-50, 0));
  Step();
  // x -50 is 50 px along the 200 px track: 50 / 200 = 0.25.
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
  src->MoveTouch(0, At(50, 3));
  Step();
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
  EXPECT_NEAR(fill->anchorMax().x, 0.75f, 1e-4);
  EXPECT_NEAR(handle->anchorMin().x, 0.75f, 1e-4);
  EXPECT_NEAR(handle->anchorMax().x, 0.75f, 1e-4);
  src->MoveTouch(0, At(300, 0));
  Step();
  EXPECT_EQ(slider->value(), 1.0f);
  src->EndTouch(0);
  Step();
  // 0.25, 0.75 and 1 make three changes; the release adds none.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(Take().size(), 3u);  // the bound call got each change too

  // Grabbing the handle off-centre does not make it jump.
  src->BeginTouch(1, At(105, 0));
  Step();
  EXPECT_EQ(slider->value(), 1.0f);
  src->MoveTouch(1, At(55, 0));
  Step();
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
  src->EndTouch(1);
  Step();

  slider->interactable = false;
  Tap(0, At(-100, 0));
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
}

TEST_F(WidgetTest, SliderValuesAreClampedAndRounded) {
  LoadCanvas(Element("Slider", 0, 0, 200, 20, R"({"type": "Slider", "minValue": 2, "maxValue": 10, "wholeNumbers": true})"));
  auto* slider = Obj("Canvas/Slider")->GetComponent<eng::Slider>();
  struct Row {
    float set, want, normalized;
  };
  // In the range 2 to 10, 3.6 rounds to 4 and (4 - 2) / 8 = 0.25. NAN comes after 99, so reading 2
  // shows that it goes to the minimum and does not leave the old 10 in place.
  for (Row r : {Row{3.6f, 4, 0.25f}, Row{-5, 2, 0}, Row{99, 10, 1}, Row{NAN, 2, 0}}) {
    SCOPED_TRACE(r.set);
    slider->SetValue(r.set);
    EXPECT_EQ(slider->value(), r.want);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), r.normalized);
  }
}

// A vertical list: 200x200 view, 200x1000 content hung from the top, a button near the top.
std::string ScrollScene(const std::string& itemComponents) {
  // The content's pivot sits on the view's top edge, so anchoredPosition().y is the distance
  // scrolled: 0 at the top, 1000 - 200 = 800 at the bottom. The item's middle is 500 - 450 = 50 px
  // below that edge, which puts it at y 50 from the view's middle at first, where the tests press
  // it.
  return R"({"name": "Scroll", "rect": {"sizeDelta": [200, 200]},
             "components": [{"type": "Image"}, {"type": "RectMask2D"},
                            {"type": "ScrollRect", "content": "Canvas/Scroll/Content", "horizontal": false}],
             "children": [{"name": "Content", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                                     "sizeDelta": [200, 1000]},
                           "components": [{"type": "Image"}], "children": [)" +
         Element("Item", 0, 450, 180, 80, itemComponents) + "]}]}";
}

TEST_F(WidgetTest, FlickedScrollViewGlidesOnAndTheDragCancelsTheButtonClick) {
  LoadCanvas(ScrollScene(R"({"type": "Button"}, {"type": "Probe", "label": "item"})"));
  auto* scroll = Obj("Canvas/Scroll")->GetComponent<eng::ScrollRect>();
  auto* content = Obj("Canvas/Scroll/Content")->GetComponent<eng::RectTransform>();
  int clicks = 0;
  Obj("Canvas/Scroll/Content/Item")->GetComponent<eng::Button>()->onClick.Connect([&] { ++clicks; });
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);  // at the top

  Drag(0, At(0, 50), At(0, 250), 10);  // 20 px per frame upward
  EXPECT_NEAR(content->anchoredPosition().y, 180, 1);  // 200 moved, less the part before the drag began
  src->EndTouch(0);
  Step();
  float released = content->anchoredPosition().y;
  float v0 = scroll->velocity().y;
  EXPECT_GT(released, 185);  // already gliding on the release frame
  EXPECT_GT(v0, 500);
  EXPECT_EQ(clicks, 0);
  // The drag takes the click away but not the up: the item still gets its down, up and exit.
  EXPECT_EQ(Take(), (Strings{"item.Enter#0", "item.Down#0", "item.Up#0", "item.Exit#0"}));

  Step(10);
  EXPECT_GT(content->anchoredPosition().y, released + 50);
  EXPECT_LT(scroll->velocity().y, v0);
  EXPECT_GT(scroll->velocity().y, 0);
  // Six seconds are enough for the glide to die out. The velocity must then be exactly 0, or the
  // content would creep on.
  Advance(6);
  EXPECT_EQ(scroll->velocity().y, 0);
  float rest = content->anchoredPosition().y;
  Step();
  EXPECT_EQ(content->anchoredPosition().y, rest);
  EXPECT_GE(rest, 0);
  EXPECT_LE(rest, 800.5f);
  EXPECT_EQ(content->anchoredPosition().x, 0);  // vertical only

  // Velocity can be set and read.
  scroll->SetVelocity({0, -300});
  Step();
  EXPECT_LT(content->anchoredPosition().y, rest);
}

TEST_F(WidgetTest, OverPulledScrollViewSpringsBackAndNormalizedPositionScrolls) {
  LoadCanvas(ScrollScene(""));
  auto* scroll = Obj("Canvas/Scroll")->GetComponent<eng::ScrollRect>();
  auto* content = Obj("Canvas/Scroll/Content")->GetComponent<eng::RectTransform>();
  Drag(0, At(0, 0), At(0, -150), 6);  // pull down past the top
  float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, -20);
  EXPECT_GT(pulled, -140);  // elastic: it gives less than the finger moved
  src->EndTouch(0);
  Advance(1.5);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);

  // Normalized 0 is the bottom of the list and 1 the top, so 0 gives an offset of 800 and 0.5
  // gives 400.
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->anchoredPosition().y, 800, 0.01);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 400, 0.01);
}

// Neither the lists in the data nor the click handler added in code covers drags, so a drag that
// starts on the item must reach the scroll view above it. The second round logs down and up again,
// while the click count stays at 1 because the drag cancels that click.
TEST_F(WidgetTest, EventTriggerRunsItsListsAndLeavesDragsToTheScrollView) {
  LoadCanvas(ScrollScene(R"({"type": "EventTrigger", "triggers": [
      {"event": "PointerDown", "calls": [{"target": "Receiver", "component": "Target", "method": "MouseDown"}]},
      {"event": "PointerUp", "calls": [{"target": "Receiver", "method": "MouseUp"}]}]})"));
  auto* trigger = Obj("Canvas/Scroll/Content/Item")->GetComponent<eng::EventTrigger>();
  int clicks = 0;
  trigger->On(eng::PointerEventType::PointerClick).Connect([&](eng::PointerEventData&) { ++clicks; });
  Tap(0, At(0, 50));
  EXPECT_EQ(Take(), (Strings{"MouseDown", "MouseUp"}));
  EXPECT_EQ(clicks, 1);

  auto* content = Obj("Canvas/Scroll/Content")->GetComponent<eng::RectTransform>();
  Drag(0, At(0, 50), At(0, 150), 5);
  EXPECT_GT(content->anchoredPosition().y, 50);
  src->EndTouch(0);
  Step();
  EXPECT_EQ(Take(), (Strings{"MouseDown", "MouseUp"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, BadCallsAreReportedAtLoadAndAtRunTime) {
  struct Row {
    const char* call;
    const char* error;
  };
  const Row rows[] = {
      {R"({"target": "Receiver", "component": "Target", "method": "Nope"})", "Target has no method Nope"},
      {R"({"target": "Nowhere", "component": "Target", "method": "Hit", "int": 1})", "\"Nowhere\" names no object"},
      {R"({"target": "Receiver", "component": "Target", "method": "Hit", "string": "x"})", "takes int, data gives string"},
      {R"({"target": "Receiver", "component": "Missing", "method": "Hit"})", "no component type \"Missing\""},
      {R"({"target": "Receiver", "method": "Hit", "int": 1, "float": 2})", "more than one argument"},
      {R"({"target": "Receiver"})", "\"method\" is missing"},
  };
  for (const Row& row : rows) {
    // Builds the scene with its own LoadContext so that the collected errors can be read. Receiver
    // is a real object with a Target, so apart from the "Nowhere" row a call fails for its own
    // mistake and not for want of a target.
    SCOPED_TRACE(row.call);
    eng::LoadContext ctx;
    ctx.file = "bad.scene.json";
    std::vector<std::unique_ptr<eng::SceneObject>> roots;
    std::string text = std::string(R"({"objects": [{"name": "Receiver", "components": [{"type": "Target"}]},
        {"name": "B", "components": [{"type": "Button", "onClick": [)") + row.call + "]}]}]}";
    eng::SceneLoader::BuildSceneText(text, ctx, roots);
    std::string all;
    for (auto& e : ctx.errors) all += e + "\n";
    EXPECT_NE(all.find(row.error), std::string::npos) << all;
  }

  // A target destroyed after loading is logged when the button runs.
  LoadCanvas(Element("Btn", 0, 0, 100, 100, R"({"type": "Button", "onClick": [{"target": "Receiver", "component": "Target", "method": "Hit", "int": 1}]})"));
  // The call was bound while the receiver existed, so loading could not report the loss; the tap
  // has to log it and go on without making the call.
  engine->Destroy(Obj("Receiver"));
  Step();
  eng::LogCapture log;
  Tap(0, At(0, 0));
  EXPECT_TRUE(log.Contains("has no target (it was destroyed)")) << log.text();
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace hc::test
