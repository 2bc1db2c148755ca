/*
 * Drives the tween engine through simulated frames and checks the values it writes, the order of
 * its callbacks and the lifetime of its handles. A typical test creates scene objects, builds
 * tweens or sequences on them, advances the clock by a fixed amount and compares the sampled state
 * with a value worked out by hand. Callbacks append labels to a log held by the fixture, so one
 * comparison covers which ran, how often and in what order. Linear easing is set where a midpoint
 * must be exact, because tweens otherwise use out-quad.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/MotionModule.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "support/EngineFixture.h"
#include "support/Recorder.h"

namespace hc::test {
namespace {

using eng::Ease;
using eng::LoopType;
using eng::Vec3;
namespace Tween = eng::Tween;

// Adds the motion systems to the base engine fixture and holds the callback log. Labels accumulate
// for the whole test, so a test with several phases either clears the log between them or expects
// the combined list.
class TweenTest : public EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    // Needs the engine that the base SetUp provides, so it has to come second.
    eng::AddMotionSystems(*engine);
  }
  void TearDown() override {
    // Test 1 leaves the time scale at 0. Putting it back to 1 here, even after a failed
    // expectation, keeps later tests from running on frozen game time.
    eng::Time::SetTimeScale(1);
    EngineFixture::TearDown();
  }
  float ScaleX(eng::SceneObject* o) { return o->localScale().x; }
  std::vector<std::string> log;
  // Returns a callback that owns a copy of the label but reaches the log through the fixture
  // pointer, so it must not be called after the fixture is gone.
  std::function<void()> Note(std::string what) {
    return [this, what] { log.push_back(what); };
  }
};

TEST_F(TweenTest, SequenceWithJoinAndCallbackRunsOnUnscaledTimeWhilePaused) {
  auto* o = Make("panel");
  auto* still = Make("still");
  auto seq = Tween::Sequence();
  // Timeline: scale 1 to 2 and x 0 to 10 share 0 to 0.5 s, since Join starts with the step before
  // it. The callback sits at 0.5 s and the scale back to 1 fills 0.5 to 1.0 s.
  seq.Append(Tween::Scale(o, 2, 0.5f).SetEase(Ease::Linear))
      .Join(Tween::LocalMoveX(o, 10, 0.5f).SetEase(Ease::Linear))
      .AppendCallback(Note("halfway"))
      .Append(Tween::Scale(o, 1, 0.5f).SetEase(Ease::Linear))
      .SetUpdate(true)
      .OnComplete(Note("done"));
  auto scaled = Tween::Scale(still, 3, 0.5f);  // game time: frozen at time scale 0
  // Set after both tweens are built, so what separates them is SetUpdate(true) on the sequence
  // alone.
  eng::Time::SetTimeScale(0);

  Advance(0.25);
  EXPECT_NEAR(ScaleX(o), 1.5f, 1e-3);
  EXPECT_NEAR(o->localPosition().x, 5, 1e-3);
  EXPECT_TRUE(log.empty());
  Advance(0.35);  // 0.6 s: the callback between the steps ran once
  EXPECT_EQ(log, (std::vector<std::string>{"halfway"}));
  // The second step is 0.1 s into its 0.5 s, a fifth of the way from 2 to 1, hence 1.8.
  EXPECT_NEAR(ScaleX(o), 1.8f, 1e-2);
  Advance(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"halfway", "done"}));
  EXPECT_FLOAT_EQ(ScaleX(o), 1);
  EXPECT_FLOAT_EQ(o->localPosition().x, 10);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FLOAT_EQ(ScaleX(still), 1);
  // A tween on stopped game time makes no progress yet still counts as playing; it is neither
  // paused nor killed.
  EXPECT_TRUE(scaled.IsPlaying());
}

// One row of the start-value test: a scenario that samples its own result, and the number that
// proves when the start was read.
struct LateCase {
  const char* name;
  // Builds the tween, then changes the value in the same frame; returns the sampled value after `at` seconds.
  std::function<float(TweenTest&)> run;
  // For the first row, 0.5 to 1.5 at half time gives 1.0. A start read at build time, when the
  // scale was 1, would give 1.25 instead.
  float expected;
};

TEST_F(TweenTest, StartValuesAreCapturedWhenATweenOrStepStarts) {
  std::vector<LateCase> cases = {
      {"a tween built, then its value changed before the first update, runs from the new value",
       [](TweenTest& t) {
         auto* o = t.Make("o");
         Tween::Scale(o, 1.5f, 0.2f).SetEase(Ease::Linear);
         o->SetLocalScale({0.5f, 0.5f, 0.5f});
         t.Advance(0.1);
         return t.ScaleX(o);
       },
       1.0f},
      {"each sequence step runs from where the previous step ended (1.5 -> 0.8 -> 1.0)",
       [](TweenTest& t) {
         auto* o = t.Make("o");
         auto s = Tween::Sequence();
         s.Append(Tween::Scale(o, 1.5f, 0.1f).SetEase(Ease::Linear))
             .Append(Tween::Scale(o, 0.8f, 0.1f).SetEase(Ease::Linear))
             .Append(Tween::Scale(o, 1.0f, 0.1f).SetEase(Ease::Linear));
         // Only the first step sees this 0, as it is the one that starts next. The later steps
         // read their start when their turn comes.
         o->SetLocalScale({0, 0, 0});
         t.Advance(0.15);
         return t.ScaleX(o);  // halfway from 1.5 to 0.8
       },
       1.15f},
      {"a fade built just before alpha is set to 0 runs from 0",
       [](TweenTest& t) {
         auto* img = t.Make("img")->AddComponent<eng::Image>();
         Tween::Fade(img, 1, 0.2f).SetEase(Ease::Linear);
         img->color.a = 0;
         t.Advance(0.1);
         return img->color.a;
       },
       0.5f},
      {"a delayed tween reads its start after the delay",
       [](TweenTest& t) {
         auto* o = t.Make("o");
         Tween::LocalMoveY(o, 10, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f);
         t.Advance(0.05);
         o->SetLocalPosition({0, 6, 0});
         // Total time is 0.2 s, of which 0.1 s is delay, so the 0.2 s move is half done: 6 + (10 -
         // 6) / 2 = 8.
         t.Advance(0.15);  // 0.1 s into the move from 6
         return o->localPosition().y;
       },
       8.0f},
  };
  // The rows share one engine, and tweens of earlier rows may still be running. They don't
  // interfere because each row makes its own target.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.run(*this), c.expected, 2e-3);
  }
}

// Covers three ways to depend on the destroyed object: as direct target, through a component on
// its child, and through a sequence step that hasn't started yet.
TEST_F(TweenTest, TweensDieWithTheirTargetWithoutCompleteCallbacks) {
  auto* bag = Make("bag");
  auto* img = Make("img", bag)->AddComponent<eng::Image>();
  auto* other = Make("other");
  auto move = Tween::LocalMoveY(bag, 5, 1).OnComplete(Note("move done"));
  auto fade = Tween::Fade(img, 0, 1).OnComplete(Note("fade done"));
  auto seq = Tween::Sequence();
  // At 0.1 s the first step, on the surviving object, is still running. One step on a destroyed
  // target is enough to end the whole sequence, including its callbacks.
  seq.Append(Tween::Scale(other, 2, 0.2f)).Append(Tween::Scale(bag, 2, 0.2f)).AppendCallback(Note("seq callback"));
  seq.OnComplete(Note("seq done"));
  auto keep = Tween::LocalMoveX(other, 3, 0.5f).OnComplete(Note("other done"));
  Advance(0.1);
  engine->Destroy(bag);
  EXPECT_TRUE(move.IsActive());  // destruction waits for the end of the frame
  Step();
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(seq.IsActive());
  // The sequence is gone by now, so this holds because of the separate move on x, which shows that
  // an unrelated tween on the same object survives.
  EXPECT_TRUE(eng::Tween::IsTweening(other));
  Advance(1.5);
  EXPECT_EQ(log, (std::vector<std::string>{"other done"}));
}

// Pins down the tightest timing: the destroy request and the tween's end fall in the same frame,
// and the object itself is only removed when that frame finishes. The tween must notice the
// pending destruction and stay silent.
TEST_F(TweenTest, ATargetDestroyedInTheFrameItsTweenEndsTakesTheCallbacksWithIt) {
  // Every tween ends on frame 30; Update of that frame destroys one target.
  struct Case {
    const char* name;
    std::function<eng::SceneObject*(TweenTest&, eng::SceneObject* bag)> tween;  // returns what to destroy
  };
  const Case cases[] = {
      {"object target",
       [](TweenTest& t, eng::SceneObject* bag) {
         Tween::Scale(bag, 2, 0.5f).OnUpdate(t.Note("update")).OnComplete(t.Note("done"));
         return bag;
       }},
      {"target below the destroyed object",
       [](TweenTest& t, eng::SceneObject* bag) {
         Tween::LocalMoveY(t.Make("coin", bag), 3, 0.5f).OnComplete(t.Note("done"));
         return bag;
       }},
      {"component target",
       [](TweenTest& t, eng::SceneObject* bag) {
         Tween::Fade(bag->AddComponent<eng::Image>(), 0, 0.5f).OnComplete(t.Note("done"));
         return bag;
       }},
      {"sequence with a step on it",
       [](TweenTest& t, eng::SceneObject* bag) {
         auto seq = Tween::Sequence();
         // Two steps of 0.25 s add up to 0.5 s, so the sequence ends on the same frame as the
         // single tweens in the other rows.
         seq.Append(Tween::Scale(t.Make("other"), 2, 0.25f)).Append(Tween::Scale(bag, 2, 0.25f));
         seq.AppendCallback(t.Note("callback")).OnComplete(t.Note("done"));
         return bag;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    auto* bag = Make("bag");
    auto* bystander = Make("bystander");
    eng::SceneObject* doomed = c.tween(*this, bag);
    // Has the same length as the doomed tween. Its completion proves that the frame under test
    // really was the last one, so a missing "done" can't be blamed on timing.
    Tween::Scale(bystander, 2, 0.5f).OnComplete(Note("bystander done"));
    auto* killer = Make("killer")->AddComponent<Recorder>();
    Step(29);
    // Drops the "update" labels of the first 29 frames. What remains is what frame 30 logs, so the
    // doomed tween's OnUpdate must be silent there too.
    log.clear();
    killer->onUpdate = [&](Recorder&) { engine->Destroy(doomed); };
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"bystander done"}));
    EXPECT_FALSE(eng::Tween::IsTweening(bystander));
    engine->Destroy(bystander);
    engine->Destroy(killer->gameObject());
    if (eng::SceneObject* other = engine->Find("other")) engine->Destroy(other);
    // Destruction takes effect at the end of a frame, so one more step clears this row's objects
    // before the next row reuses their names.
    Step();
  }
}

TEST_F(TweenTest, TweensKeepRunningOnInactiveTargets) {
  auto* panel = Make("panel");
  auto t = Tween::Scale(panel, 0, 0.3f).OnComplete(Note("closed"));
  panel->SetActive(false);
  Advance(0.4);
  EXPECT_EQ(log, (std::vector<std::string>{"closed"}));
  EXPECT_FLOAT_EQ(ScaleX(panel), 0);
}

TEST_F(TweenTest, EndlessYoyoLoopsAloneAndAsTheLastStepOfASequence) {
  auto* pulse = Make("pulse");
  auto t = Tween::Scale(pulse, 2, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("never"));
  auto* btn = Make("btn");
  btn->SetLocalScale({0, 0, 0});
  auto seq = Tween::Sequence();
  // The first step ends at 0.3 s and hands over to a rotation that never ends, so the sequence
  // can't reach its own completion.
  seq.Append(Tween::Scale(btn, 1, 0.3f).SetEase(Ease::InOutBack))
      .Append(Tween::Rotate(btn, {0, 0, 20}, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo))
      .OnComplete(Note("never"));

  struct Sample {
    // Time since the start of the test, not since the previous sample; the loop turns it into a
    // difference before advancing.
    double until;
    float pulseScale;
    float btnAngle;
  };
  // The rotation starts at 0.3 s: 20 degrees at 0.8, back to 0 at 1.3, 10 on the way up at 1.55.
  std::vector<Sample> samples = {{0.25, 1.5f, 0}, {0.75, 1.5f, 18}, {1.0, 1.0f, 12}, {1.3, 1.6f, 0}, {1.55, 1.9f, 10}};
  double now = 0;
  for (auto& s : samples) {
    Advance(s.until - now);
    now = s.until;
    SCOPED_TRACE(now);
    EXPECT_NEAR(ScaleX(pulse), s.pulseScale, 1e-3);
    EXPECT_NEAR(btn->localEulerAngles().z, s.btnAngle, 1e-2);
  }
  EXPECT_FLOAT_EQ(ScaleX(btn), 1);
  Advance(30);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_TRUE(seq.IsPlaying());
  EXPECT_TRUE(log.empty());
}

// Angles are read back within one turn, so the end value alone can't tell a full spin from a short
// one. The sample at a tenth of the way shows the direction and the amount.
TEST_F(TweenTest, RotationsTurnTheFullRelativeAmountAndTheShortWayToAbsoluteAngles) {
  struct Case {
    const char* name;
    float startZ;
    std::function<eng::TweenHandle(eng::SceneObject*)> make;
    // Relative: 1485 / 10 = 148.5. Backwards from 90: 90 - 148.5 = -58.5, read as 301.5. Short way
    // from 350 to 20: 30 degrees forward, so 353. Beyond 360: 720 / 10 = 72.
    float atTenth;  // z after 0.1 of 1 s, linear
    float atEnd;
  };
  std::vector<Case> cases = {
      {"relative 360*4+45 turns every degree", 0,
       [](eng::SceneObject* o) { return Tween::Rotate(o, {0, 0, 360 * 4 + 45}, 1, eng::RotateMode::FastBeyond360).SetRelative(); },
       148.5f, 45},
      {"relative in world axes, backwards", 90,
       [](eng::SceneObject* o) { return Tween::Rotate(o, {0, 0, -(360 * 4 + 45)}, 1, eng::RotateMode::WorldAxisAdd); },
       301.5f, 45},
      {"absolute target goes the short way round", 350,
       [](eng::SceneObject* o) { return Tween::Rotate(o, {0, 0, 20}, 1); }, 353, 20},
      {"absolute target beyond 360 turns the whole difference", 0,
       [](eng::SceneObject* o) { return Tween::LocalRotate(o, {0, 0, 720}, 1, eng::RotateMode::FastBeyond360); }, 72, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* o = Make(c.name);
    o->SetEulerAngles({0, 0, c.startZ});
    c.make(o).SetEase(Ease::Linear);
    Advance(0.1);
    EXPECT_NEAR(o->eulerAngles().z, c.atTenth, 0.05);
    Advance(1.0);
    float z = o->eulerAngles().z;
    // A turn that ends at 0 may read back as slightly under 360. Shifting such values down by 360
    // lets them compare as close to 0.
    EXPECT_NEAR(z > 359.9f ? z - 360 : z, c.atEnd, 0.05);
  }
}

TEST_F(TweenTest, KeptTweensReplayAndIdsControlGroups) {
  auto* o = Make("o");
  // With auto-kill off, the handle stays active after completion, which is what lets Restart work
  // on it later.
  auto t = Tween::LocalMoveX(o, 4, 0.2f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete(Note("done"));
  Advance(0.3);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  o->SetLocalPosition({1, 0, 0});
  t.Restart();  // from the start value it captured first (0)
  // Checked without a frame in between: Restart writes the start value at once and ignores the 1
  // set just before.
  EXPECT_FLOAT_EQ(o->localPosition().x, 0);
  Advance(0.1);
  EXPECT_NEAR(o->localPosition().x, 2, 1e-3);
  Advance(0.2);
  EXPECT_EQ(log, (std::vector<std::string>{"done", "done"}));

  auto* a = Make("a");
  auto* b = Make("b");
  auto ta = Tween::LocalMoveX(a, 10, 1).SetEase(Ease::Linear).SetId("btnAnime");
  auto tb = Tween::LocalMoveX(b, 10, 1).SetEase(Ease::Linear).SetId("btnAnime");
  // Moves the same object as one of the grouped tweens but carries no id, so the group calls below
  // must leave it alone.
  auto other = Tween::LocalMoveY(a, 10, 1).SetEase(Ease::Linear);
  Advance(0.1);
  // The group calls return how many tweens they affected.
  EXPECT_EQ(Tween::Pause("btnAnime"), 2);
  Advance(0.5);
  // Both stay at the 1 reached in the first 0.1 s, while the y move without an id goes on to 0.6 s
  // and reaches 6.
  EXPECT_NEAR(a->localPosition().x, 1, 1e-3);
  EXPECT_NEAR(b->localPosition().x, 1, 1e-3);
  EXPECT_NEAR(a->localPosition().y, 6, 1e-3);
  EXPECT_EQ(Tween::Play("btnAnime"), 2);
  Advance(0.1);
  EXPECT_NEAR(b->localPosition().x, 2, 1e-3);
  EXPECT_EQ(Tween::Kill("btnAnime"), 2);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(Tween::IsTweening("btnAnime"));
  EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenTest, CallbacksLoopsAndCompleteOnDemand) {
  auto* o = Make("o");
  int updates = 0;
  // Runs for 0.05 + 3 * 0.1 = 0.35 s. The step callback fires after each loop, the last included,
  // and comes before the completion callback.
  auto t = Tween::LocalMoveX(o, 1, 0.1f)
               .SetLoops(3, LoopType::Restart)
               .SetDelay(0.05f)
               .OnStart(Note("start"))
               .OnUpdate([&] { ++updates; })
               .OnStepComplete(Note("loop"))
               .OnComplete(Note("done"));
  Step();
  EXPECT_TRUE(log.empty());  // still in the delay
  Advance(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "loop", "loop", "loop", "done"}));
  EXPECT_GE(updates, 17);
  // With restarting loops the last one still leaves the object at the end value, not back at 0.
  EXPECT_FLOAT_EQ(o->localPosition().x, 1);

  log.clear();
  auto* p = Make("p");
  auto s = Tween::Sequence();
  s.Append(Tween::Scale(p, 3, 1)).AppendCallback(Note("cb")).OnComplete(Note("seq done"));
  Step();
  // Completing on demand jumps to the end: the target gets its final scale, callbacks not reached
  // yet run in order, then the sequence is killed.
  s.Complete();
  EXPECT_FLOAT_EQ(ScaleX(p), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"cb", "seq done"}));
  EXPECT_FALSE(s.IsActive());
  // Handles of killed tweens ignore calls.
  s.Restart();
  // The chained call shows that a setter on a dead handle still returns a usable handle, and the
  // check after it that Play doesn't revive the tween.
  t.SetEase(Ease::InQuad).Play();
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UiTargetsAndGenericValues) {
  auto* canvasObj = Make("canvas");
  auto* group = canvasObj->AddComponent<eng::CanvasGroup>();
  auto* text = Make("label", canvasObj)->AddComponent<eng::Text>();
  auto* rect = Make("box", canvasObj)->AddComponent<eng::RectTransform>();
  auto* slider = Make("slider", canvasObj)->AddComponent<eng::Slider>();
  float custom = 2;
  group->alpha = 0;
  Tween::Fade(group, 1, 0.3f);
  Tween::Color(text, eng::Color{1, 0, 0, 1}, 0.3f);
  Tween::AnchorPos(rect, {40, -20}, 0.3f);
  Tween::Value(slider, 0.6f, 0.3f);
  // The accessors refer to a local variable, so the tween has to finish within this test; the 0.35
  // s advanced below covers its 0.3 s. Half way from 2 to 8 is 5.
  Tween::To([&] { return custom; }, [&](float v) { custom = v; }, 8.0f, 0.3f).SetEase(Ease::Linear);
  Advance(0.15);
  EXPECT_NEAR(custom, 5, 1e-3);
  EXPECT_GT(group->alpha, 0.5f);  // out-quad is past half at half time
  EXPECT_LT(group->alpha, 1);
  Advance(0.2);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  // Color and position are compared for equality, so the last update has to land on the target
  // value itself and not merely near it.
  EXPECT_EQ(text->color, (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(rect->anchoredPosition(), (eng::Vec2{40, -20}));
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
  EXPECT_FLOAT_EQ(custom, 8);
}

TEST_F(TweenTest, EasingsMeetAtTheEndsAndHaveTheirShapes) {
  // Casts each integer from 0 up to InOutBounce, so it relies on the enumerators being contiguous
  // with that one last. An ease added after it would go unchecked.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_FLOAT_EQ(eng::EaseValue(static_cast<Ease>(e), 0), 0);
    EXPECT_FLOAT_EQ(eng::EaseValue(static_cast<Ease>(e), 1), 1);
  }
  struct Shape {
    Ease ease;
    float t, expected;
  };
  // Worked values: OutQuad at 0.5 is 1 - 0.5^2 = 0.75, InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625,
  // OutQuint at 0.5 is 1 - 0.5^5 = 0.96875. InBack is negative at 0.3 because it first pulls back
  // below its start.
  std::vector<Shape> shapes = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InBack, 0.3f, -0.0802f},   {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutSine, 0.5f, 0.5f},
  };
  for (auto& s : shapes) EXPECT_NEAR(eng::EaseValue(s.ease, s.t), s.expected, 1e-3) << static_cast<int>(s.ease);
  eng::Ease parsed;
  EXPECT_TRUE(eng::ParseEase("InOutBack", parsed));
  EXPECT_EQ(parsed, Ease::InOutBack);
  // An unknown name is reported through the return value.
  EXPECT_FALSE(eng::ParseEase("OutWobble", parsed));
  // The default ease is out-quad.
  auto* o = Make("o");
  // No SetEase here on purpose: half of the time gives 0.75 with the default, where a linear move
  // would give 0.5.
  Tween::LocalMoveX(o, 1, 0.2f);
  Advance(0.1);
  EXPECT_NEAR(o->localPosition().x, 0.75f, 1e-3);
}

}  // namespace
}  // namespace hc::test
