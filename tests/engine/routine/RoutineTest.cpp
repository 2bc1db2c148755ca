/*
 * Checks when a routine's body runs relative to the frames, to game time and to the life of the
 * object that started it. A component made for each test starts small coroutines that report
 * progress through references to the test's locals, and the test then moves time with Step or
 * Advance and looks at how far they came. A routine runs at once up to its first wait and resumes
 * in later frames. It leaves the engine's list when it throws or when its object is deactivated or
 * destroyed, while disabling the component leaves it running.
 */
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/EngineFixture.h"
#include "support/Recorder.h"

namespace hc::test {
namespace {

class RoutineTest : public EngineFixture {
 protected:
  Recorder* owner = nullptr;
  void SetUp() override {
    // The base fixture goes first because Make, used on the next line, comes from it.
    EngineFixture::SetUp();
    owner = Make("owner")->AddComponent<Recorder>();
  }
};

// The kind of wait is a template argument: clang 14 crashes at -O2 splitting a
// coroutine whose branches await different kinds.
template <class Wait>
eng::Routine Counter(int& steps, float wait) {
  ++steps;  // runs synchronously inside StartRoutine
  co_await Wait(wait);
  ++steps;
}

TEST_F(RoutineTest, BodyRunsSynchronouslyUpToTheFirstWait) {
  int steps = 0;
  owner->StartRoutine(Counter<eng::WaitSeconds>(steps, 0.5f));
  EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, GameTimeWaitsStallAtTimeScaleZeroRealTimeWaitsFinish) {
  int game = 0, real = 0;
  owner->StartRoutine(Counter<eng::WaitSeconds>(game, 0.5f));
  owner->StartRoutine(Counter<eng::WaitRealSeconds>(real, 0.5f));
  eng::Time::SetTimeScale(0);
  // Two seconds pass in real time but none in game time, so the real wait of 0.5 ends and the game
  // wait has made no progress.
  Advance(2.0);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(real, 2);
  eng::Time::SetTimeScale(1);
  // The game wait still has its full 0.5 seconds to go: 0.49 falls short, and the further 0.05
  // brings it to 0.54.
  Advance(0.49);
  EXPECT_EQ(game, 1);
  Advance(0.05);
  EXPECT_EQ(game, 2);
}

TEST_F(RoutineTest, ZeroSecondWaitMeansTheNextFrame) {
  int steps = 0;
  owner->StartRoutine(Counter<eng::WaitSeconds>(steps, 0.0f));
  EXPECT_EQ(steps, 1);
  Step();
  EXPECT_EQ(steps, 2);
}

// Has no end of its own, so it stops when something outside stops it. The wait comes before the
// count, so starting it adds no tick.
eng::Routine FrameTicker(int& ticks) {
  for (;;) {
    co_await eng::NextFrame();
    ++ticks;
  }
}

TEST_F(RoutineTest, DeactivationStopsForGoodDisablingOnlyTheComponentDoesNot) {
  int ticks = 0;
  owner->StartRoutine(FrameTicker(ticks));
  Step(3);
  EXPECT_EQ(ticks, 3);
  owner->SetEnabled(false);
  Step(2);
  EXPECT_EQ(ticks, 5);
  owner->gameObject()->SetActive(false);
  // Coming back to life doesn't revive the routine: the count stays at 5 and the engine's list is
  // empty.
  owner->gameObject()->SetActive(true);
  Step(3);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(engine->routines().count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectOnlyLogs) {
  eng::LogCapture log;
  owner->gameObject()->SetActive(false);
  int ticks = 0;
  auto h = owner->StartRoutine(FrameTicker(ticks));
  EXPECT_FALSE(h);
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, DestroyingTheOwnerFreesItsRoutines) {
  int ticks = 0;
  owner->StartRoutine(FrameTicker(ticks));
  engine->Destroy(owner->gameObject());
  Step(3);
  EXPECT_EQ(ticks, 1);  // the destroy is deferred, so the routine still ran in that frame
  EXPECT_EQ(engine->routines().count(), 0u);
}

// Each part appends a digit to order. The child turns 0 into 1 and the parent turns 1 into 12; a
// parent that didn't wait would put its 2 first.
eng::Routine WaitsForChild(int& order) {
  co_await [](int& o) -> eng::Routine {
    co_await eng::WaitSeconds(0.1f);
    o = o * 10 + 1;
  }(order);
  order = order * 10 + 2;
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItToFinish) {
  int order = 0;
  owner->StartRoutine(WaitsForChild(order));
  Advance(0.2);
  EXPECT_EQ(order, 12);
}

eng::Routine UntilAndEndOfFrame(bool& flag, int& phase) {
  co_await eng::WaitUntil([&] { return flag; });
  phase = 1;
  co_await eng::WaitEndOfFrame();
  phase = 2;
}

TEST_F(RoutineTest, WaitUntilAndEndOfFrame) {
  bool flag = false;
  int phase = 0;
  owner->StartRoutine(UntilAndEndOfFrame(flag, phase));
  Step(3);
  EXPECT_EQ(phase, 0);
  flag = true;
  Step();
  EXPECT_EQ(phase, 2);  // both resume within the same frame
}

// The forms WaitUntil accepts besides [&] (the refused one is a compile check).
eng::Routine UntilWithCopies(std::shared_ptr<int> counter, int target, int& phase) {
  // The lambda captures a bare pointer, while the counter parameter, kept in the coroutine's
  // frame, holds the integer alive across the wait.
  int* raw = counter.get();
  co_await eng::WaitUntil([raw, target] { return *raw >= target; });
  phase = 1;
  // This predicate lives in the routine's frame and owns a share of the counter. With target 3 it
  // waits for 4.
  auto named = [counter, target] { return *counter >= target + 1; };
  co_await eng::WaitUntil(named);
  phase = 2;
}

TEST_F(RoutineTest, WaitUntilTakesPlainValueCapturesAndNamedPredicatesIntact) {
  auto counter = std::make_shared<int>(0);
  int phase = 0;
  owner->StartRoutine(UntilWithCopies(counter, 3, phase));
  EXPECT_EQ(counter.use_count(), 2);  // the test's and the routine's parameter
  // Each pass steps before it counts, so the predicate sees 0, 1 and 2. The 3 is first seen by the
  // step after the loop.
  for (int i = 0; i < 3; ++i) {
    Step();
    ++*counter;
  }
  EXPECT_EQ(phase, 0);
  Step();
  EXPECT_EQ(phase, 1);
  ++*counter;
  Step();
  EXPECT_EQ(phase, 2);
  EXPECT_EQ(counter.use_count(), 1);  // every copy released exactly once
}

eng::Routine SelfStopping(Recorder* self, int& after) {
  self->gameObject()->SetActive(false);  // stops this very routine...
  ++after;                                // ...which still runs to its next wait
  co_await eng::NextFrame();
  ++after;
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnerEndsAtItsNextWait) {
  int after = 0;
  owner->StartRoutine(SelfStopping(owner, after));
  Step(2);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(engine->routines().count(), 0u);
}

eng::Routine Throws() {
  co_await eng::NextFrame();
  throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndDropped) {
  eng::LogCapture log;
  // The body waits once before throwing, so the exception arises inside Step and not inside
  // StartRoutine.
  owner->StartRoutine(Throws());
  Step(2);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(engine->routines().count(), 0u);
}

}  // namespace
}  // namespace hc::test
