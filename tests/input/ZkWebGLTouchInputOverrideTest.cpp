// The browser build's touch input: page messages through the page bridge to
// the object "EventSystem", into the pointer input module, onto a UI element
// (the same way a finger on the page goes), with the platform set to the web.
#include "input/ZkWebGLTouchInputOverride.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/Browser.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace hc::test {
namespace {

/// Counts what a UI element hears.
class Pad : public eng::Component,
            public eng::PointerDownHandler,
            public eng::PointerUpHandler,
            public eng::PointerClickHandler {
 public:
  int downs = 0, ups = 0, clicks = 0;
  void OnPointerDown(eng::PointerEventData&) override { ++downs; }
  void OnPointerUp(eng::PointerEventData&) override { ++ups; }
  void OnPointerClick(eng::PointerEventData&) override { ++clicks; }
};

// Builds a screen with one Pad in its middle and leaves the event system to each test, so that a
// test can change the platform or add a second instance before the component exists.
class WebTouchTest : public EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    // The platform is global state that outlives the fixture, so the old value is kept here and
    // put back in TearDown.
    previous = eng::Application::platform();
    eng::Application::SetPlatform(eng::RuntimePlatform::WebGL);
    eng::Screen::Set(1280, 720, 96);
    auto source = std::make_unique<eng::ScriptedInputSource>();
    // The raw pointer is taken before the move below empties the unique_ptr; tests use it to
    // script the mouse.
    mouse = source.get();
    eng::AddInputSystems(*engine, std::move(source));
    page = engine->AddSystem<eng::PageBridge>();
    eng::SceneObject* canvas = Make("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    eng::SceneObject* o = Make("Pad", canvas);
    // The element is centred on the 1280x720 screen at (640, 360), so half of 200x100 on each side
    // gives the range. A test point outside it does not touch the pad.
    o->AddComponent<eng::RectTransform>()->SetSizeDelta({200, 100});  // (540..740, 310..410) on screen
    o->AddComponent<eng::Image>();
    pad = o->AddComponent<Pad>();
  }
  void TearDown() override {
    eng::Application::SetPlatform(previous);
    EngineFixture::TearDown();
  }
  /// The scene's event system object, named otherwise: the component renames it.
  ZkWebGLTouchInputOverride* AddEventSystem(const std::string& name = "Events") {
    eng::SceneObject* es = Make(name);
    es->AddComponent<eng::EventSystem>();
    // The module is kept so that tests can ask which override it uses; the override is added to
    // the same object after it.
    module = es->AddComponent<eng::PointerInputModule>();
    return es->AddComponent<ZkWebGLTouchInputOverride>();
  }
  // Messages are addressed to "EventSystem" although the object is made as "Events", so they
  // arrive only if the component has renamed its object.
  void Send(const char* method, const std::string& text) { page->Post("EventSystem", method, text); }

  eng::RuntimePlatform previous{};
  eng::ScriptedInputSource* mouse = nullptr;
  eng::PageBridge* page = nullptr;
  eng::PointerInputModule* module = nullptr;
  Pad* pad = nullptr;
};

// Follows one finger through the whole path: the start gives one press, holding adds none, and the
// end gives one click and empties the touch list.
TEST_F(WebTouchTest, APageTapReachesTheUiAsOnePressAndOneClick) {
  eng::LogCapture log;
  ZkWebGLTouchInputOverride* web = AddEventSystem();
  EXPECT_EQ(web->gameObject()->name(), "EventSystem");
  EXPECT_EQ(module->inputOverride(), web);
  Step();
  Send("OnWebGLTouchStart", "0,640,360,100");
  Step();
  EXPECT_EQ(web->touchCount(), 1);
  EXPECT_EQ(pad->downs, 1);
  Step(5);  // held still: no new press every frame
  EXPECT_EQ(pad->downs, 1);
  EXPECT_EQ(web->GetTouch(0).phase, eng::TouchPhase::Stationary);
  // The end is one pixel away from the start on both axes, and the pair must still count as a
  // click.
  Send("OnWebGLTouchEnd", "0,641,361,200");
  Step();
  EXPECT_EQ(pad->clicks, 1);
  EXPECT_EQ(web->touchCount(), 0) << "gone after the frame's clean-up";
  EXPECT_TRUE(log.Contains("Touch start: id=0, x=640, y=360"));
  EXPECT_TRUE(log.Contains("Touch end: id=0, x=641, y=361"));
}

// Calls the component directly instead of through the page, so the state between a message and the
// next frame can be read. The ended touch is still listed with phase Ended, and the next step
// removes it.
TEST_F(WebTouchTest, AnEndedTouchCountsUntilThatFramesCleanUp) {
  ZkWebGLTouchInputOverride* web = AddEventSystem();
  Step();
  web->OnWebGLTouchStart("4,10,10,1");
  Step();
  web->OnWebGLTouchEnd("4,10,10,2");
  EXPECT_EQ(web->touchCount(), 1);
  EXPECT_EQ(web->GetTouch(0).phase, eng::TouchPhase::Ended);
  Step();
  EXPECT_EQ(web->touchCount(), 0);
}

// Two complete taps are sent before a single frame runs. If only the latest state per finger were
// kept, the first tap would vanish; the steps afterwards give the UI frames in which to see both
// presses and both releases.
TEST_F(WebTouchTest, AStartAndItsEndBetweenTwoFramesStillClick) {
  AddEventSystem();
  Step();
  Send("OnWebGLTouchStart", "1,600,350,10");
  Send("OnWebGLTouchMove", "1,605,352,12");
  Send("OnWebGLTouchEnd", "1,605,352,14");
  Send("OnWebGLTouchStart", "1,610,355,16");  // a second quick tap of the same finger
  Send("OnWebGLTouchEnd", "1,610,355,18");
  Step(6);
  EXPECT_EQ(pad->downs, 2);
  EXPECT_EQ(pad->clicks, 2);
}

// Finger 2 starts again without an end in between. The old entry must restart at the new point
// with phase Began instead of a second entry appearing, while the start counter still goes up to
// 2.
TEST_F(WebTouchTest, ASecondStartOfALiveFingerReusesItsEntry) {
  ZkWebGLTouchInputOverride* web = AddEventSystem();
  Step();
  web->OnWebGLTouchStart("2,100,100,1");
  Step();
  web->OnWebGLTouchMove("2,150,120,2");
  Step();
  web->OnWebGLTouchStart("2,300,200,3");
  ASSERT_EQ(web->touchCount(), 1);
  eng::Touch t = web->GetTouch(0);
  EXPECT_EQ(t.phase, eng::TouchPhase::Began);
  // The raw position equals the numbers in the message, with y not turned over: 200 stays 200 on a
  // screen 720 high.
  EXPECT_EQ(t.rawPosition, (eng::Vec2{300, 200}));
  EXPECT_EQ(web->_touchStartCount, 2);
}

// Covers two kinds of bad input: text that cannot be read (too few fields, a NaN) and readable
// text for finger 9, which never started. Each must be logged and leave no touch and no press.
TEST_F(WebTouchTest, BadMessagesAndUnknownFingersChangeNothing) {
  eng::LogCapture log;
  ZkWebGLTouchInputOverride* web = AddEventSystem();
  Step();
  Send("OnWebGLTouchStart", "1,2,3");
  Send("OnWebGLTouchStart", "5,NaN,3,0");
  Send("OnWebGLTouchMove", "9,10,10,0");
  Send("OnWebGLTouchEnd", "9,10,10,0");
  Step();
  EXPECT_EQ(web->touchCount(), 0);
  EXPECT_TRUE(log.Contains("Invalid touch data format: \"1,2,3\" (length: 3)"));
  EXPECT_TRUE(log.Contains("Error parsing touch data: the x \"NaN\" is not a finite number"));
  EXPECT_TRUE(log.Contains("Touch move received for unknown identifier: 9"));
  EXPECT_TRUE(log.Contains("Touch end received for unknown identifier: 9"));
  EXPECT_EQ(pad->downs, 0);
}

// A finger is dropped after 3 s without any message. The dropped finger must release what it
// pressed, but that release must not count as a click.
TEST_F(WebTouchTest, AFingerWhoseEndWasLostIsDroppedAndHeldFingersAreKept) {
  eng::LogCapture log;
  ZkWebGLTouchInputOverride* web = AddEventSystem();
  Step();
  Send("OnWebGLTouchStart", "0,640,360,0");  // on the pad, then its end is lost
  Send("OnWebGLTouchStart", "1,100,100,0");  // held, with the page's repeats
  // Eight rounds of half a second make 4 s. Finger 0 is silent throughout and passes the 3 s
  // limit; finger 1 is heard from every 0.5 s and stays, even though its position never changes.
  for (int i = 0; i < 8; ++i) {
    Advance(0.5);
    Send("OnWebGLTouchMove", "1,100,100," + std::to_string(i));
  }
  Step();
  ASSERT_EQ(web->touchCount(), 1);
  EXPECT_EQ(web->GetTouch(0).fingerId, 1);
  EXPECT_TRUE(log.Contains("Touch id=0 dropped: no event for 3 s"));
  EXPECT_EQ(pad->ups, 1) << "the pad was let go";
  EXPECT_EQ(pad->clicks, 0);
  // Lost ends must not grow the list: a thousand fingers that never end leave nothing behind.
  for (int i = 100; i < 1100; ++i) Send("OnWebGLTouchStart", std::to_string(i) + ",5,5,0");
  Advance(4);
  // The bound is one rather than zero because finger 1 was still live when the thousand starts
  // were sent.
  EXPECT_LE(web->touchCount(), 1);
}

// The press and release are at the pad's centre, where they would click if the module still
// listened to the mouse.
TEST_F(WebTouchTest, TheUiSeesNoMouseWhileTheOverrideServes) {
  AddEventSystem();
  Step();
  mouse->MoveMouse({640, 360});
  mouse->PressMouse();
  Step(2);
  mouse->ReleaseMouse();
  Step(2);
  EXPECT_EQ(pad->downs, 0);
  EXPECT_EQ(pad->clicks, 0);
}

TEST_F(WebTouchTest, OutsideTheBrowserBuildItStaysInert) {
  // Must come before AddEventSystem, since the component is expected to see the other platform
  // from its start.
  eng::Application::SetPlatform(eng::RuntimePlatform::Linux);
  eng::LogCapture log;
  ZkWebGLTouchInputOverride* web = AddEventSystem();
  Step();
  EXPECT_TRUE(log.Contains("Not in WebGL platform, using default input system"));
  EXPECT_EQ(module->inputOverride(), nullptr);
  // Even a direct call with a well-formed message is ignored here, so nothing depends on the page
  // staying silent.
  web->OnWebGLTouchStart("0,640,360,0");
  EXPECT_EQ(web->touchCount(), 0);
  EXPECT_FALSE(web->touchSupported());
  // The mouse answers pass through, and the mouse works on the UI as usual.
  mouse->MoveMouse({640, 360});
  mouse->PressMouse();
  Step();
  EXPECT_TRUE(web->mousePresent());
  EXPECT_EQ(web->mousePosition(), eng::Input::mousePosition());
  EXPECT_TRUE(web->GetMouseButton(0));
  mouse->ReleaseMouse();
  Step();
  EXPECT_EQ(pad->clicks, 1);
}

TEST_F(WebTouchTest, OneLiveInstanceASecondRemovesItself) {
  ZkWebGLTouchInputOverride* first = AddEventSystem("A");
  // A Ref reads as empty once its target is destroyed, so it can show that the second component is
  // gone where a raw pointer would dangle.
  eng::Ref<ZkWebGLTouchInputOverride> second = Make("B")->AddComponent<ZkWebGLTouchInputOverride>();
  Step();
  EXPECT_EQ(ZkWebGLTouchInputOverride::_instance.get(), first);
  EXPECT_FALSE(second.get());
  // Destroying the live instance must also clear _instance; a stale value would make a later
  // component take itself for a duplicate.
  engine->Destroy(first->gameObject());
  Step();
  EXPECT_FALSE(ZkWebGLTouchInputOverride::_instance.get());
}

TEST_F(WebTouchTest, DisablingHandsTheModuleBackAndForgetsTheTouches) {
  eng::LogCapture log;
  ZkWebGLTouchInputOverride* web = AddEventSystem();
  Step();
  web->OnWebGLTouchStart("0,640,360,0");
  web->OnWebGLTouchMove("0,650,360,1");
  // Takes effect at once, with no step in between: the module loses its override, the touch list
  // is emptied and the totals are logged. Enabling again puts the same component back into the
  // module.
  web->SetEnabled(false);
  EXPECT_EQ(module->inputOverride(), nullptr);
  EXPECT_EQ(web->_touches.size(), 0u);
  EXPECT_TRUE(log.Contains("Touch events: Start=1, Move=0, End=0, Cancel=0"));
  web->SetEnabled(true);
  EXPECT_EQ(module->inputOverride(), web);
}

}  // namespace
}  // namespace hc::test
