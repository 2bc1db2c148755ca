// Multi-finger touch buttons through scripted touches: which button takes a
// finger, the coverage test, drags, releases, colours and disabling; and the
// self-polling GameButton.
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "input/GameButton.h"
#include "input/TouchButton.h"
#include "input/TouchButtonManager.h"
#include "shell/GameScene.h"
#include "shell/ShellFixture.h"
#include "shell/UIManager.h"

namespace hc::test {
namespace {

// Builds a canvas with a raycaster, then lets a test add buttons and a manager by hand. The
// buttons write their downs, drags and ups into one shared list in the order they occur, and a
// test steps frames and compares that list through Take.
class TouchButtonTest : public ShellFixture {
 public:
  void SetUp() override {
    ShellFixture::SetUp();
    canvas = Make("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    raycaster = canvas->AddComponent<eng::GraphicRaycaster>();
  }
  /// A button of 200 x 100 at `pos` (from the screen middle).
  TouchButton* Button(const std::string& name, eng::Vec2 pos) {
    eng::SceneObject* o = Make(name, canvas);
    auto* rt = o->AddComponent<eng::RectTransform>();
    rt->SetSizeDelta({200, 100});
    rt->SetAnchoredPosition(pos);
    o->AddComponent<eng::Image>();
    auto* b = o->AddComponent<TouchButton>();
    // name is captured by value because the parameter may refer to a temporary string that is gone
    // when the button fires.
    b->onTouchDown.Connect([this, name](eng::Vec2) { events.push_back(name + " down"); });
    b->onTouchDrag.Connect([this, name](eng::Vec2) { events.push_back(name + " drag"); });
    b->onTouchUp.Connect([this, name] { events.push_back(name + " up"); });
    return b;
  }
  // The order of the list matters: an earlier button gets the finger first. The tests call this
  // before a Step, so the fields are filled by the time the manager starts. Without coverage the
  // raycaster is null and no event system is set here.
  TouchButtonManager* Manager(std::vector<TouchButton*> buttons, bool withCoverage = true) {
    auto* m = Make("Manager")->AddComponent<TouchButtonManager>();
    for (auto* b : buttons) m->touchButtons.emplace_back(b);
    if (withCoverage) {
      m->graphicRaycaster = raycaster;
      m->eventSystem = engine->FindObjectOfType<eng::EventSystem>();
    } else {
      m->graphicRaycaster = nullptr;
    }
    return m;
  }
  static eng::Vec2 Screen(eng::Vec2 fromMiddle) { return {640 + fromMiddle.x, 360 + fromMiddle.y}; }
  std::vector<std::string> Take() {
    // A moved-from vector is valid but its contents are unspecified, so it is cleared before it is
    // used again.
    auto e = std::move(events);
    events.clear();
    return e;
  }

  eng::SceneObject* canvas = nullptr;
  eng::GraphicRaycaster* raycaster = nullptr;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(TouchButtonTest, OfTwoOverlappingButtonsOnlyTheOneListedFirstIsPressed) {
  TouchButton* a = Button("A", {0, 0});
  TouchButton* b = Button("B", {50, 0});  // drawn above A where they overlap
  // B spans x -50 to 150 and A -100 to 100, so a touch at 40 is over both. The coverage test is
  // off, which leaves the order of the list to decide.
  Manager({b, a}, false);
  Step(1);
  input->BeginTouch(1, Screen({40, 0}));
  Step(1);
  EXPECT_EQ(Take(), (Events{"B down"}));
}

TEST_F(TouchButtonTest, APanelOverTheButtonCoversItButAChildOfTheButtonDoesNot) {
  TouchButton* a = Button("A", {0, 0});
  eng::SceneObject* badge = Make("Badge", a->gameObject());
  badge->AddComponent<eng::RectTransform>()->SetSizeDelta({40, 40});
  badge->AddComponent<eng::Image>();
  eng::SceneObject* cover = Make("Cover", canvas);
  auto* crt = cover->AddComponent<eng::RectTransform>();
  crt->SetSizeDelta({60, 100});
  crt->SetAnchoredPosition({80, 0});
  cover->AddComponent<eng::Image>();
  Manager({a});
  Step(1);
  eng::LogCapture log;
  // The cover spans x 50 to 110 and the button ends at 100, so x 80 is over both and the cover
  // blocks the touch. This finger stays down while the next one presses the badge.
  input->BeginTouch(1, Screen({80, 0}));  // on the cover
  Step(1);
  EXPECT_TRUE(log.Contains("遮挡"));
  EXPECT_TRUE(Take().empty());
  input->BeginTouch(2, Screen({0, 0}));  // on the button's own badge
  Step(1);
  EXPECT_TRUE(log.Contains("未遮挡"));
  EXPECT_EQ(Take(), (Events{"A down"}));
}

TEST_F(TouchButtonTest, AFingerThatStartsBesideTheButtonPressesNothingWhenItSlidesOn) {
  Button("A", {0, 0});
  Manager({engine->FindObjectOfType<TouchButton>()});
  Step(1);
  // A button takes a finger when the touch begins. This one begins at x 300, beyond the edge at
  // 100, and so stays without a button even when it later rests on one.
  input->BeginTouch(1, Screen({300, 0}));
  Step(1);
  input->MoveTouch(1, Screen({0, 0}));
  Step(3);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TouchButtonTest, SlidingOffReleasesAtOnceAndComingBackPressesNothing) {
  TouchButton* a = Button("A", {0, 0});
  Manager({a});
  Step(1);
  input->BeginTouch(1, Screen({0, 0}));
  Step(1);
  input->MoveTouch(1, Screen({10, 0}));
  Step(1);
  // Leaving the button raises the up in this same frame, with no drag for the position outside.
  // The finger is then forgotten, so its return counts for nothing.
  input->MoveTouch(1, Screen({300, 0}));
  Step(1);
  input->MoveTouch(1, Screen({0, 0}));
  Step(2);
  EXPECT_EQ(Take(), (Events{"A down", "A drag", "A up"}));
  EXPECT_TRUE(a->activeTouches.empty());
}

TEST_F(TouchButtonTest, LiftedOverTheButtonItDragsOnTheLastReportedFrameAndReleasesOnTheNext) {
  TouchButton* a = Button("A", {0, 0});
  Manager({a});
  Step(1);
  input->BeginTouch(1, Screen({0, 0}));
  Step(1);
  // The ended touch is still reported for one frame with its last position, which gives the drag;
  // the up follows once the touch is no longer listed. This is why other tests step at least twice
  // after lifting a finger from a managed button.
  input->EndTouch(1, Screen({20, 0}));
  Step(1);
  EXPECT_EQ(Take(), (Events{"A down", "A drag"})) << "the ended touch is still listed this frame";
  Step(1);
  EXPECT_EQ(Take(), (Events{"A up"}));
}

TEST_F(TouchButtonTest, TwoFingersOnOneButtonEachRaiseTheirOwnEventsAndTheColourWaitsForBoth) {
  TouchButton* a = Button("A", {0, 0});
  Manager({a});
  Step(1);
  auto* img = a->GetComponent<eng::Image>();
  EXPECT_EQ(img->color, a->normalColor);
  input->BeginTouch(1, Screen({-50, 0}));
  input->BeginTouch(2, Screen({50, 0}));
  Step(1);
  EXPECT_EQ(Take(), (Events{"A down", "A down"}));
  EXPECT_EQ(img->color, a->pressedColor);
  input->EndTouch(1);
  Step(2);
  EXPECT_EQ(img->color, a->pressedColor) << "one finger still holds it";
  input->EndTouch(2);
  Step(2);
  EXPECT_EQ(img->color, a->normalColor);
  Events e = Take();
  // Counts the ups alone, since drags may be in the list as well.
  EXPECT_EQ(std::count(e.begin(), e.end(), "A up"), 2);
}

TEST_F(TouchButtonTest, DisablingAHeldButtonReleasesItsFingersSilentlyAndTwiceChangesNothing) {
  TouchButton* a = Button("A", {0, 0});
  TouchButtonManager* m = Manager({a});
  Step(1);
  input->BeginTouch(1, Screen({0, 0}));
  Step(1);
  // Throws away the down, so that the later checks see just what follows the disabling.
  Take();
  m->SetButtonEnabled(a, false);
  EXPECT_TRUE(a->activeTouches.empty());
  EXPECT_TRUE(m->touchButtonMap.empty());
  auto* img = a->GetComponent<eng::Image>();
  EXPECT_EQ(img->color, a->disabledColor);
  // A marker colour set by hand: if the second call repainted the button, the marker would be
  // gone.
  img->color = {1, 0, 0, 1};
  m->SetButtonEnabled(a, false);
  EXPECT_EQ(img->color, (eng::Color{1, 0, 0, 1})) << "no refresh for no change";
  input->EndTouch(1);
  Step(3);
  EXPECT_TRUE(Take().empty()) << "no up for a released finger";
  input->BeginTouch(2, Screen({0, 0}));
  Step(1);
  EXPECT_TRUE(Take().empty()) << "a disabled button takes no fingers";
}

TEST_F(TouchButtonTest, AnEmptyManagerSaysSoOnceAndDoesNothingElse) {
  eng::LogCapture log;
  Manager({});
  Step(1);
  input->BeginTouch(1, Screen({0, 0}));
  Step(3);
  size_t first = log.text().find("面板没有TouchButton");
  ASSERT_NE(first, std::string::npos);
  // The search goes on behind the first hit, so a repeat of the message in a later frame would be
  // found.
  EXPECT_EQ(log.text().find("面板没有TouchButton", first + 1), std::string::npos);
}

TEST_F(TouchButtonTest, WithoutACoverageSourceEveryTouchPassesWithAWarning) {
  TouchButton* a = Button("A", {0, 0});
  Manager({a}, false);
  Step(1);
  eng::LogCapture log;
  input->BeginTouch(1, Screen({0, 0}));
  Step(1);
  EXPECT_TRUE(log.Contains("遮挡检测组件缺失，跳过遮挡检查"));
  EXPECT_EQ(Take(), (Events{"A down"}));
}

TEST_F(TouchButtonTest, AtStartTheShellGivesItsCanvasRaycasterAndThePlaySceneEventSystem) {
  eng::SceneObject* playEvents = Make("PlayEvents");
  auto* playSystem = playEvents->AddComponent<eng::EventSystem>();
  Make("GameScene")->AddComponent<GameScene>()->gameEventSystem = playSystem;
  TouchButtonManager* m = Manager({Button("A", {0, 0})}, false);
  // The raycaster was left null, so start fills it from the shell's canvas. The event system is
  // replaced although it is set, whereas the second manager below keeps the raycaster it came
  // with.
  m->eventSystem = engine->FindObjectOfType<eng::EventSystem>();  // scene data: replaced by the play scene's
  Step(1);
  eng::SceneObject* shellCanvas = UIManager::instance().canvasTrans();
  ASSERT_NE(shellCanvas, nullptr);
  EXPECT_EQ(m->graphicRaycaster.get(), shellCanvas->GetComponent<eng::GraphicRaycaster>());
  EXPECT_EQ(m->eventSystem.get(), playSystem);

  TouchButtonManager* own = Manager({Button("B", {0, 200})});  // scene data names its raycaster: kept
  Step(1);
  EXPECT_EQ(own->graphicRaycaster.get(), raycaster);
}

TEST_F(TouchButtonTest, TheButtonForwardsTheEventSystemsPointerNotifications) {
  TouchButton* a = Button("A", {0, 0});
  Events pointer;
  a->onPointerDown.Connect([&] { pointer.push_back("down"); });
  a->onPointerUp.Connect([&] { pointer.push_back("up"); });
  a->onPointerEnter.Connect([&] { pointer.push_back("enter"); });
  Step(1);
  // No manager is made here, so these notifications do not depend on one handing out the finger.
  Tap(Screen({0, 0}));
  EXPECT_EQ(pointer, (Events{"enter", "down", "up"}));
}

TEST_F(TouchButtonTest, AGameButtonRaisesOneEventPerTouchOverItSoTwoFingersGiveTwo) {
  eng::SceneObject* o = Make("Fire", canvas);
  o->AddComponent<eng::RectTransform>()->SetSizeDelta({300, 200});
  auto* g = o->AddComponent<GameButton>();
  int down = 0, drag = 0, up = 0;
  g->onTouchDown.Connect([&] { ++down; });
  g->onTouchDrag.Connect([&] { ++drag; });
  g->onTouchUp.Connect([&] { ++up; });
  Step(1);
  input->BeginTouch(1, Screen({-50, 0}));
  input->BeginTouch(2, Screen({50, 0}));
  Step(1);
  EXPECT_EQ(down, 2);
  // Neither finger has moved, yet both raise a drag: a finger resting on the button gives one in
  // the frame after its down.
  Step(1);
  EXPECT_EQ(drag, 2);
  input->EndTouch(1);
  input->EndTouch(2);
  // One frame is enough here, where a managed button needs two: GameButton raises the up while the
  // ended touch is still being reported.
  Step(1);
  EXPECT_EQ(up, 2);
  input->BeginTouch(3, Screen({500, 0}));  // beside it: nothing
  Step(2);
  EXPECT_EQ(down, 2);
}

}  // namespace
}  // namespace hc::test
