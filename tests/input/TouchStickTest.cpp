// The sticks through the touch path, a finger at a time and two at once:
// the joystick package's variable stick (event-system pointers) and the
// touch-button sticks of the TouchButtonManager. Fixed, floating and dynamic
// bases, the dead zone and the cut to length 1, snapping, a finger leaving
// the stick, the firing flags, and a real mouse on a touch stick.
#include "engine/joystick/Joystick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "input/StickArea.h"
#include "input/TouchButtonManager.h"
#include "input/VariableJoystickShoot.h"
#include "input/VariableJoystickWebGL.h"
#include "shell/ShellFixture.h"

namespace hc::test {
namespace {

using eng::JoystickType;
using eng::Vec2;

constexpr float kRadius = 100;  // rings are 200 x 200 on an unscaled overlay canvas

class TouchStickTest : public ShellFixture {
 public:
  void SetUp() override {
    ShellFixture::SetUp();
    canvas = Make("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    raycaster = canvas->AddComponent<eng::GraphicRaycaster>();
  }

  /// A stick `fromMiddle` pixels from the screen's middle (see MakeStickArea); T is its type.
  template <class T>
  T* Stick(const std::string& name, Vec2 fromMiddle, JoystickType type = JoystickType::Fixed) {
    T* s = MakeStickArea<T>(*engine, canvas, name, fromMiddle, kRadius);
    s->joystickType = type;
    return s;
  }
  /// The manager that hands fingers to the touch-button sticks.
  void Manage(std::vector<TouchButton*> sticks) {
    auto* m = Make("Manager")->AddComponent<TouchButtonManager>();
    for (auto* s : sticks) m->touchButtons.emplace_back(s);
    m->graphicRaycaster = raycaster;
    m->eventSystem = engine->FindObjectOfType<eng::EventSystem>();
  }
  static Vec2 Screen(Vec2 fromMiddle) { return FromScreenMiddle(fromMiddle); }
  static Vec2 RingCentre(eng::RectTransform* ring) {
    return eng::RectTransformUtility::WorldToScreenPoint(nullptr, ring->gameObject()->position());
  }
  static bool Near(Vec2 a, Vec2 b, float tol = 1e-3f) { return (a - b).Length() <= tol; }

  eng::SceneObject* canvas = nullptr;
  eng::GraphicRaycaster* raycaster = nullptr;
};

// The same table for both families of stick: a finger goes down at the
// ring's middle, then moves; each row is where it is and what the stick says.
struct Row {
  Vec2 finger;    // from the ring's centre, pixels
  Vec2 expected;  // the stick's value
};
const Row kFixedRows[] = {
    {{50, 0}, {0.5f, 0}},  {{0, -100}, {0, -1}},    {{60, 80}, {0.6f, 0.8f}},
    {{150, 0}, {1, 0}},    {{90, 120}, {0.6f, 0.8f}},  // 1.5 out: cut to length 1
};

TEST_F(TouchStickTest, AFixedStickReportsTheFingerOverTheRingRadiusAndMovesItsKnob) {
  auto* pkg = Stick<eng::VariableJoystick>("Package", {-300, 0});
  auto* touch = Stick<VariableJoystickWebGL>("Touch", {300, 0});
  Manage({touch});
  Step(2);
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "package stick" : "touch stick");
    const Vec2 centre = Screen({kind == 0 ? -300.0f : 300.0f, 0});
    auto value = [&] { return kind == 0 ? pkg->Direction() : touch->Direction(); };
    eng::RectTransform* knob = kind == 0 ? pkg->handle.get() : touch->handle.get();
    input->BeginTouch(1, centre + Vec2{0, 30});
    Step(1);
    EXPECT_TRUE(Near(value(), {0, 0.3f}));  // the press itself measures
    for (const Row& r : kFixedRows) {
      input->MoveTouch(1, centre + r.finger);
      Step(1);
      EXPECT_TRUE(Near(value(), r.expected)) << r.finger.x << "," << r.finger.y;
      EXPECT_TRUE(Near(knob->anchoredPosition(), r.expected * kRadius, 1e-2f));
    }
    input->EndTouch(1, centre);
    Step(2);
    EXPECT_TRUE(Near(value(), {0, 0}));
    EXPECT_TRUE(Near(knob->anchoredPosition(), {0, 0}));
  }
}

TEST_F(TouchStickTest, AtTheDeadZoneTheStickSaysNothingAndJustBeyondItAnswers) {
  auto* pkg = Stick<eng::VariableJoystick>("Package", {-300, 0});
  auto* touch = Stick<VariableJoystickWebGL>("Touch", {300, 0});
  pkg->deadZone = touch->deadZone = -0.2f;  // stored as its size
  Manage({touch});
  Step(2);
  EXPECT_FLOAT_EQ(pkg->DeadZone(), 0.2f);
  EXPECT_FLOAT_EQ(touch->DeadZone(), 0.2f);
  const Vec2 left = Screen({-300, 0}), right = Screen({300, 0});
  input->BeginTouch(1, left + Vec2{0, 20});
  input->BeginTouch(2, right + Vec2{-20, 0});
  Step(1);
  EXPECT_TRUE(Near(pkg->Direction(), {0, 0}));
  EXPECT_TRUE(Near(touch->Direction(), {0, 0}));
  input->MoveTouch(1, left + Vec2{0, 21});
  input->MoveTouch(2, right + Vec2{-21, 0});
  Step(1);
  EXPECT_TRUE(Near(pkg->Direction(), {0, 0.21f}));
  EXPECT_TRUE(Near(touch->Direction(), {-0.21f, 0}));
}

TEST_F(TouchStickTest, AFloatingBaseAppearsUnderTheFingerAndGoesWhenItLifts) {
  auto* pkg = Stick<eng::VariableJoystick>("Package", {-300, 0}, JoystickType::Floating);
  auto* touch = Stick<VariableJoystickShootWebGL>("Touch", {300, 0}, JoystickType::Floating);
  Manage({touch});
  Step(2);
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "package stick" : "touch stick");
    eng::RectTransform* ring = kind == 0 ? pkg->background.get() : touch->background.get();
    auto value = [&] { return kind == 0 ? pkg->Direction() : touch->Direction(); };
    EXPECT_FALSE(ring->gameObject()->activeSelf());
    const Vec2 down = Screen({kind == 0 ? -420.0f : 380.0f, -90});  // off the area's middle
    input->BeginTouch(3, down);
    Step(1);
    EXPECT_TRUE(ring->gameObject()->activeSelf());
    EXPECT_TRUE(Near(RingCentre(ring), down, 1e-2f));
    EXPECT_TRUE(Near(value(), {0, 0}));
    input->MoveTouch(3, down + Vec2{60, 0});
    Step(1);
    EXPECT_TRUE(Near(value(), {0.6f, 0}));
    EXPECT_TRUE(Near(RingCentre(ring), down, 1e-2f));  // a floating base stays where it appeared
    input->EndTouch(3, down + Vec2{60, 0});
    Step(2);
    EXPECT_FALSE(ring->gameObject()->activeSelf());
    EXPECT_TRUE(Near(value(), {0, 0}));
  }
}

TEST_F(TouchStickTest, ADynamicBaseFollowsAFingerThatGoesPastTheThreshold) {
  auto* pkg = Stick<eng::VariableJoystick>("Package", {-300, 0}, JoystickType::Dynamic);
  auto* touch = Stick<VariableJoystickWebGL>("Touch", {300, 0}, JoystickType::Dynamic);
  Manage({touch});
  Step(2);
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "package stick" : "touch stick");
    eng::RectTransform* ring = kind == 0 ? pkg->background.get() : touch->background.get();
    auto value = [&] { return kind == 0 ? pkg->Direction() : touch->Direction(); };
    const Vec2 down = Screen({kind == 0 ? -300.0f : 300.0f, 0});
    input->BeginTouch(4, down);
    Step(1);
    input->MoveTouch(4, down + Vec2{130, 0});  // 1.3 radii with a threshold of 1
    Step(1);
    EXPECT_TRUE(Near(RingCentre(ring), down + Vec2{30, 0}, 1e-2f));
    EXPECT_TRUE(Near(value(), {1, 0}));
    input->MoveTouch(4, down + Vec2{30, 90});  // within the rim of the moved base: it stays
    Step(1);
    EXPECT_TRUE(Near(RingCentre(ring), down + Vec2{30, 0}, 1e-2f));
    EXPECT_TRUE(Near(value(), {0, 0.9f}));
    input->EndTouch(4, down);
    Step(2);
  }
}

TEST_F(TouchStickTest, AFingerLeavingATouchStickLetsItGoButThePackageStickFollowsItOut) {
  auto* pkg = Stick<VariableJoystickShoot>("Package", {-300, 0});
  auto* touch = Stick<VariableJoystickShootWebGL>("Touch", {300, 0});
  Manage({touch});
  Step(2);
  const Vec2 left = Screen({-300, 0}), right = Screen({300, 0});
  input->BeginTouch(1, left + Vec2{50, 0});
  input->BeginTouch(2, right + Vec2{50, 0});
  Step(1);
  EXPECT_TRUE(pkg->isShoot);
  EXPECT_TRUE(touch->isShoot);
  // Both fingers slide far out of their stick's area.
  input->MoveTouch(1, left + Vec2{0, -330});
  input->MoveTouch(2, right + Vec2{0, -330});
  Step(1);
  EXPECT_TRUE(Near(pkg->Direction(), {0, -1}));  // the pressed stick keeps the finger, cut to 1
  EXPECT_TRUE(pkg->isShoot);
  EXPECT_TRUE(Near(touch->Direction(), {0, 0}));  // let go the moment it left the button
  EXPECT_FALSE(touch->isShoot);
  // Coming back does not take the touch stick again; lifting lets the package stick go.
  input->MoveTouch(2, right + Vec2{40, 0});
  input->EndTouch(1, left + Vec2{0, -330});
  Step(2);
  EXPECT_TRUE(Near(touch->Direction(), {0, 0}));
  EXPECT_TRUE(Near(pkg->Direction(), {0, 0}));
  EXPECT_FALSE(pkg->isShoot);
}

TEST_F(TouchStickTest, TwoFingersDriveTwoSticksEachItsOwn) {
  auto* pkg = Stick<eng::VariableJoystick>("Steer", {-300, 0});
  auto* look = Stick<VariableJoystickWebGL>("Look", {300, 0});
  auto* other = Stick<VariableJoystickWebGL>("Other", {0, 250});
  Manage({look, other});
  Step(2);
  const Vec2 left = Screen({-300, 0}), right = Screen({300, 0});
  input->BeginTouch(1, left + Vec2{0, 80});
  input->BeginTouch(2, right + Vec2{-40, 0});
  Step(1);
  input->MoveTouch(1, left + Vec2{70, 0});
  input->MoveTouch(2, right + Vec2{0, -60});
  Step(1);
  EXPECT_TRUE(Near(pkg->Direction(), {0.7f, 0}));
  EXPECT_TRUE(Near(look->Direction(), {0, -0.6f}));
  EXPECT_TRUE(Near(other->Direction(), {0, 0}));
  input->EndTouch(1, left + Vec2{70, 0});
  input->MoveTouch(2, right + Vec2{0, -80});
  Step(2);
  EXPECT_TRUE(Near(pkg->Direction(), {0, 0}));
  EXPECT_TRUE(Near(look->Direction(), {0, -0.8f}));
  EXPECT_EQ(look->activeTouches.size(), 1u);
}

TEST_F(TouchStickTest, ARealMouseHoldsATouchStickAsOneFingerWouldAndNotOverAFinger) {
  auto* look = Stick<VariableJoystickShootWebGL>("Look", {300, 0}, JoystickType::Floating);
  Manage({look});
  input->SetMousePresent(true);
  Step(2);
  const Vec2 at = Screen({300, 0}) + Vec2{-60, 40};
  input->MoveMouse(at);
  input->PressMouse();
  Step(1);
  EXPECT_TRUE(look->isShoot);
  EXPECT_TRUE(look->background->gameObject()->activeSelf());  // the base came under the pointer
  EXPECT_TRUE(Near(RingCentre(look->background.get()), at, 0.5f));
  input->MoveMouse(at + Vec2{50, 0});
  Step(1);
  EXPECT_TRUE(Near(look->Direction(), {0.5f, 0}, 1e-2f));
  // The pointer may leave the stick while the button is held; the release lets go wherever it is.
  input->MoveMouse(at + Vec2{0, -400});
  Step(1);
  EXPECT_TRUE(Near(look->Direction(), {0, -1}, 1e-2f));
  input->ReleaseMouse();
  Step(1);
  EXPECT_TRUE(Near(look->Direction(), {0, 0}));
  EXPECT_FALSE(look->isShoot);
  EXPECT_FALSE(look->background->gameObject()->activeSelf());
  // A finger holding the stick keeps it: a mouse press on top of it changes nothing.
  input->BeginTouch(3, at + Vec2{30, 0});
  Step(1);
  const Vec2 byFinger = look->Direction();
  input->EndTouch(3);
  input->MoveMouse(at);
  Step(1);
  input->BeginTouch(4, at + Vec2{30, 0});
  Step(1);
  input->PressMouse();
  input->MoveMouse(at + Vec2{-80, 0});
  Step(1);
  EXPECT_TRUE(Near(look->Direction(), byFinger, 1e-2f));
  input->EndTouch(4);
  input->ReleaseMouse();
  Step(2);
  EXPECT_TRUE(Near(look->Direction(), {0, 0}));
}

TEST_F(TouchStickTest, SnappedAxesPointAtEightDirectionsAndSingleAxesAtTwo) {
  auto* touch = Stick<VariableJoystickWebGL>("Touch", {0, 0});
  touch->snapX = touch->snapY = true;
  Manage({touch});
  Step(2);
  struct Case {
    float degrees;  // clockwise from straight up
    eng::AxisOptions axes;
    Vec2 expected;
  };
  const Case cases[] = {
      {10, eng::AxisOptions::Both, {0, 1}},         {90, eng::AxisOptions::Both, {1, 0}},
      {45, eng::AxisOptions::Both, {1, 1}},         {-150, eng::AxisOptions::Both, {-1, -1}},
      {170, eng::AxisOptions::Both, {0, -1}},       {10, eng::AxisOptions::Horizontal, {1, 0}},
      {100, eng::AxisOptions::Vertical, {0, -1}},   {-30, eng::AxisOptions::Vertical, {0, 1}},
  };
  const Vec2 centre = Screen({0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    touch->SetAxisOptions(c.axes);
    const float a = c.degrees * eng::kDeg2Rad;
    input->BeginTouch(5, centre + Vec2{std::sin(a), std::cos(a)} * 70);
    Step(1);
    EXPECT_TRUE(Near(touch->Direction(), c.expected));
    input->EndTouch(5);
    Step(2);
  }
}

}  // namespace
}  // namespace hc::test
