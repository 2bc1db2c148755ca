/*
 * Feeds input events into the engine and checks what game code reads from eng::Input on each
 * frame. Injected events wait in the scripted source until Step runs a frame, so tests inject,
 * step and then look. Phases and button edges last for one frame, which makes the number of steps
 * between two checks part of the test. The closing SDL test needs no engine: it hands SDL events
 * to the source and inspects the translated events directly.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/input/SdlInputSource.h"
#include "engine/platform/Application.h"
#include "support/EngineFixture.h"

namespace hc::test {
namespace {

using eng::Input::GetTouch;
using eng::Input::touchCount;
using eng::TouchPhase;
using eng::Vec2;

class InputTest : public EngineFixture {
 protected:
  eng::ScriptedInputSource* src = nullptr;
  void SetUp() override {
    EngineFixture::SetUp();
    // The input system takes ownership of the source. src is a plain pointer to it and is valid as
    // long as the system keeps that source.
    src = engine->AddSystem<eng::InputSystem>()->SetSource(std::make_unique<eng::ScriptedInputSource>());
  }
};

/// Records what fixed-step code reads, with the frame it read it on.
class AxisReader : public eng::Component {
 public:
  std::vector<std::pair<long long, float>> seen;
  void FixedUpdate() override { seen.push_back({eng::Time::frameCount(), eng::Input::GetAxisRaw("Mouse X")}); }
};

TEST_F(InputTest, TouchGoesThroughItsPhasesAndIsListedOnTheFrameItEnds) {
  struct Frame {
    std::function<void()> inject;
    int count;
    TouchPhase phase;
    Vec2 position, delta;
  };
  // Each row injects events, runs one frame and lists the expected touch. The two moves in the
  // third row merge into one: from (100, 200) to (130, 180) the delta is (30, -20).
  const Frame frames[] = {
      {[&] { src->BeginTouch(0, {100, 200}); }, 1, TouchPhase::Began, {100, 200}, {0, 0}},
      {[] {}, 1, TouchPhase::Stationary, {100, 200}, {0, 0}},
      {[&] { src->MoveTouch(0, {110, 190}); src->MoveTouch(0, {130, 180}); }, 1, TouchPhase::Moved, {130, 180}, {30, -20}},
      {[&] { src->EndTouch(0); }, 1, TouchPhase::Ended, {130, 180}, {0, 0}},
      {[] {}, 0, TouchPhase::Began, {}, {}},
  };
  int i = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(i++);
    f.inject();
    Step();
    ASSERT_EQ(touchCount(), f.count);
    // After the last row no touch is left to read, so that row's phase and positions are mere
    // fillers.
    if (!f.count) continue;
    eng::Touch t = GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, f.phase);
    EXPECT_EQ(t.position, f.position);
    EXPECT_EQ(t.deltaPosition, f.delta);
    // The raw position stays where the finger went down, whatever moves follow.
    EXPECT_EQ(t.rawPosition, Vec2(100, 200));
  }
}

TEST_F(InputTest, DownAndUpQueuedTogetherAreSeenOnTwoFrames) {
  // Both events are queued before a frame runs. Applying them in the same frame would hide a tap
  // shorter than one frame from code that polls, so the release has to show up one frame later.
  src->BeginTouch(3, {10, 10});
  src->EndTouch(3);
  src->MoveMouse({5, 5});
  Step();
  ASSERT_EQ(touchCount(), 1);
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(eng::Input::GetMouseButtonDown(0));
  Step();
  ASSERT_EQ(touchCount(), 1);
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(eng::Input::GetMouseButtonUp(0));
  Step();
  EXPECT_EQ(touchCount(), 0);

  // The same for a real mouse click and a key press.
  src->PressMouse(0);
  src->ReleaseMouse(0);
  src->PressKey("r");
  src->ReleaseKey("r");
  Step();
  EXPECT_TRUE(eng::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(eng::Input::GetKeyDown("r"));
  EXPECT_FALSE(eng::Input::GetMouseButtonUp(0));
  Step();
  EXPECT_TRUE(eng::Input::GetMouseButtonUp(0));
  EXPECT_TRUE(eng::Input::GetKeyUp("r"));
  EXPECT_FALSE(eng::Input::GetKey("r"));
}

TEST_F(InputTest, FirstTouchDrivesTheMouseAndLaterFingersDoNot) {
  // Parks the mouse away from the coming touch. Were the jump to (100, 100) counted as movement,
  // the axis would read -40 instead of 0.
  src->MoveMouse({500, 500});
  Step();
  src->BeginTouch(0, {100, 100});
  Step();
  EXPECT_TRUE(eng::Input::mouseFromTouch());
  EXPECT_EQ(eng::Input::mousePosition(), Vec2(100, 100));
  EXPECT_TRUE(eng::Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Mouse X"), 0);  // the jump to the finger is not movement

  src->BeginTouch(1, {300, 300});
  src->MoveTouch(0, {120, 90});
  Step();
  EXPECT_EQ(touchCount(), 2);
  EXPECT_EQ(eng::Input::mousePosition(), Vec2(120, 90));
  EXPECT_TRUE(eng::Input::GetMouseButton(0));
  EXPECT_FALSE(eng::Input::GetMouseButtonDown(0));
  // The axis gives 0.1 per pixel: x goes from 100 to 120 for 2.0, y from 100 to 90 for -1.0.
  EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Mouse Y"), -1.0f);

  src->MoveTouch(1, {400, 400});
  Step();
  EXPECT_EQ(eng::Input::mousePosition(), Vec2(120, 90));
  EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Mouse X"), 0);

  // Lifting the first finger releases the mouse; the second one does not take over.
  src->EndTouch(0);
  Step();
  EXPECT_TRUE(eng::Input::GetMouseButtonUp(0));
  Step();
  EXPECT_EQ(touchCount(), 1);
  EXPECT_FALSE(eng::Input::GetMouseButton(0));
  EXPECT_FALSE(eng::Input::GetMouseButtonDown(0));
  src->EndTouch(1);
  // The first frame lists the finger as ended, the second drops it and gives the mouse back.
  Step(2);
  EXPECT_EQ(touchCount(), 0);
  EXPECT_FALSE(eng::Input::mouseFromTouch());
}

TEST_F(InputTest, MouseMakesNoTouches) {
  src->MoveMouse({40, 50});
  src->PressMouse(0);
  Step();
  src->MoveMouse({60, 40});
  Step();
  EXPECT_EQ(touchCount(), 0);
  EXPECT_TRUE(eng::Input::touches().empty());
  EXPECT_TRUE(eng::Input::GetMouseButton(0));
  EXPECT_EQ(eng::Input::mousePosition(), Vec2(60, 40));
  EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Mouse Y"), -1.0f);
  eng::LogCapture log;
  // An index past the end is logged and yields a default record, so callers get no failure from
  // it.
  EXPECT_EQ(GetTouch(0).fingerId, 0);  // empty record
  EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(InputTest, FixedStepsReadTheCurrentFramesMouseAxis) {
  auto* reader = Make("Reader")->AddComponent<AxisReader>();
  src->BeginTouch(0, {0, 0});
  Step();
  for (int i = 1; i <= 8; ++i) {
    // The positions are 10, 30, 60 and so on, so the steps between them are 10, 20, 30 pixels and
    // the axis reads 1, 2, 3. A different value per frame exposes a reading taken from a
    // neighbouring frame.
    src->MoveTouch(0, {static_cast<float>(i * (i + 1) / 2 * 10), 0});  // frame i moves 10*i pixels
    Step();
  }
  // The number of fixed steps per frame is not assumed, but a minimum is needed so that the loop
  // below cannot pass on an empty list.
  ASSERT_GE(reader->seen.size(), 5u);
  for (auto [frame, value] : reader->seen) {
    long long i = frame - (engine->frame() - 8);  // 0 = the begin frame
    EXPECT_FLOAT_EQ(value, static_cast<float>(i)) << "frame " << frame;
  }
}

TEST_F(InputTest, KeysByNameHaveEdgesForOneFrame) {
  // Pressed with capitals and queried in lower case: key names match regardless of case.
  src->PressKey("Left Shift");
  Step();
  EXPECT_TRUE(eng::Input::GetKeyDown("left shift"));
  EXPECT_TRUE(eng::Input::GetKey("left shift"));
  Step();
  EXPECT_FALSE(eng::Input::GetKeyDown("left shift"));
  EXPECT_TRUE(eng::Input::GetKey("left shift"));
  src->ReleaseKey("left shift");
  Step();
  EXPECT_TRUE(eng::Input::GetKeyUp("left shift"));
  EXPECT_FALSE(eng::Input::GetKey("left shift"));

  eng::LogCapture log;
  EXPECT_FALSE(eng::Input::GetKey("no such key"));
  EXPECT_TRUE(log.Contains("no key named \"no such key\""));
  src->PressKey("hyperdrive");
  // An unknown key is turned away when it is injected, so nothing waits for the next frame.
  EXPECT_EQ(src->pending(), 0u);
}

TEST_F(InputTest, MovementAxesAreSmoothedTowardsTheKeys) {
  src->PressKey("d");
  Step();
  EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Horizontal"), 1);
  // The raw axis jumps to 1 at once, while the smoothed one has covered less than a fifth of the
  // way after a single frame.
  float first = eng::Input::GetAxis("Horizontal");
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 0.2f);
  Advance(0.5);
  EXPECT_FLOAT_EQ(eng::Input::GetAxis("Horizontal"), 1);
  // Reversing passes through rest at once instead of gliding back.
  src->ReleaseKey("d");
  src->PressKey("left");
  // Release and press belong to different keys, so both take effect in this one frame and the raw
  // axis flips straight to -1.
  Step();
  EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Horizontal"), -1);
  EXPECT_LT(eng::Input::GetAxis("Horizontal"), 0);
  src->ReleaseKey("left");
  Advance(0.5);
  EXPECT_FLOAT_EQ(eng::Input::GetAxis("Horizontal"), 0);
  src->PressKey("w");
  Step();
  EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Vertical"), 1);
}

TEST_F(InputTest, QuickTapsAtOnePlaceCountUp) {
  auto tap = [&](Vec2 p) {
    src->BeginTouch(0, p);
    Step();
    // Read while the finger is still down. The two frames after the release let the touch end and
    // leave the list, so the next tap can use finger 0 again.
    int count = GetTouch(0).tapCount;
    src->EndTouch(0);
    Step(2);
    return count;
  };
  EXPECT_EQ(tap({100, 100}), 1);
  // A shift of a few pixels still counts as the same place; the 300 pixels further down start a
  // new count.
  EXPECT_EQ(tap({102, 101}), 2);
  EXPECT_EQ(tap({104, 100}), 3);
  EXPECT_EQ(tap({400, 100}), 1);  // elsewhere
  Advance(1.0);
  // The place equals that of the tap before, so the elapsed second alone resets the count.
  EXPECT_EQ(tap({400, 100}), 1);  // too late
}

TEST_F(InputTest, FocusLossCancelsTouchesAndReleasesKeys) {
  src->BeginTouch(0, {1, 1});
  src->PressKey("space");
  Step();
  src->ReleaseAll();
  Step();
  ASSERT_EQ(touchCount(), 1);
  // The touch stays listed for one frame as canceled, not ended, so code can tell a lost touch
  // from a lifted finger. The key and the mouse button get their usual release edge.
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(eng::Input::GetKeyUp("space"));
  EXPECT_TRUE(eng::Input::GetMouseButtonUp(0));
  Step();
  EXPECT_EQ(touchCount(), 0);
}

TEST_F(InputTest, StrayReleasesAreLoggedNotFatal) {
  eng::LogCapture log;
  // Neither finger went down and the button was not pressed, so these events must leave no touch
  // and no release edge behind.
  src->EndTouch(7, {1, 1});
  src->MoveTouch(8, {1, 1});
  src->ReleaseMouse(0);
  Step();
  EXPECT_EQ(touchCount(), 0);
  EXPECT_TRUE(log.Contains("finger 7"));
  EXPECT_TRUE(log.Contains("finger 8"));
  EXPECT_FALSE(eng::Input::GetMouseButtonUp(0));
}

// The SDL source: coordinates flip to bottom-left, SDL's own touch<->mouse copies are dropped.
TEST(SdlInputSourceTest, TranslatesToBottomLeftPixelsAndDropsSyntheticCopies) {
  // SDL reports finger positions as fractions of the window, so the expected pixels below depend
  // on this size.
  eng::Screen::Set(800, 600, 96);
  eng::SdlInputSource source(nullptr);
  std::vector<eng::InputEvent> out;
  // The default device number plays a real touch screen; SDL_MOUSE_TOUCHID marks touches that SDL
  // makes up from the mouse.
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID dev = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = dev;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 0.5f;
    return e;
  };
  source.Translate(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), out);
  source.Translate(finger(SDL_FINGERDOWN, 77, 0.0f, 1.0f), out);
  source.Translate(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f, SDL_MOUSE_TOUCHID), out);
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.which = SDL_TOUCH_MOUSEID;
  source.Translate(m, out);
  m.motion.which = 0;
  m.motion.x = 10;
  m.motion.y = 20;
  source.Translate(m, out);
  // Five events went in. The touch made from the mouse and the mouse motion made from a touch are
  // dropped, which leaves three.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].id, 0);
  // x is 0.5 * 800 = 400. y is measured from the bottom: (1 - 0.25) * 600 = 450.
  EXPECT_EQ(out[0].position, Vec2(400, 450));
  EXPECT_FLOAT_EQ(out[0].pressure, 0.5f);
  EXPECT_EQ(out[1].id, 1);
  EXPECT_EQ(out[1].position, Vec2(0, 0));
  EXPECT_EQ(out[2].type, eng::InputEvent::Type::MouseMove);
  // Mouse positions arrive in pixels from the top, so y becomes 600 - 20 = 580.
  EXPECT_EQ(out[2].position, Vec2(10, 580));

  // Released ids are reused by the next finger.
  out.clear();
  source.Translate(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f), out);
  source.Translate(finger(SDL_FINGERDOWN, 1234, 0.5f, 0.5f), out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, eng::InputEvent::Type::FingerUp);
  // Finger 77 still holds id 1, and lifting 9001 freed id 0, so the new finger gets 0.
  EXPECT_EQ(out[1].id, 0);

  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_LSHIFT;
  out.clear();
  source.Translate(k, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].key, "left shift");
}

}  // namespace
}  // namespace hc::test
