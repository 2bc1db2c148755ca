// Tween cost per frame with 1000 concurrent tweens: endless yoyo moves on
// 1000 objects; a mix of scale, rotation, image fade and a generic value; 100
// sequences of 10 steps each; and building 1000 tweens from scratch (the
// allocation a panel burst costs), all at 1/60 s frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Graphic.h"

namespace {

using namespace eng;

constexpr float kFrame = 1.0f / 60.0f;

// Every benchmark builds its own World, so no tweens carry over from one to another. The tweens
// and objs members are plain pointers to things made through the engine, so use them only while
// the World exists.
struct World {
  std::unique_ptr<Engine> engine;
  TweenSystem* tweens;
  std::vector<SceneObject*> objs;
  explicit World(int n) {
    Log::SetQuiet(true);
    engine = std::make_unique<Engine>();
    tweens = engine->AddSystem<TweenSystem>();
    for (int i = 0; i < n; ++i) objs.push_back(engine->CreateObject("o"));
  }
};

void BM_Frame1000Moves(benchmark::State& state) {
  World w(1000);
  // Endless loops keep the load constant: a 0.7 s tween without them would finish after about 42
  // frames, and the remaining iterations would time an idle system.
  for (auto* o : w.objs) Tween::Move(o, {10, 5, 0}, 0.7f).SetLoops(-1, LoopType::Yoyo);
  // Calls the tween system directly instead of Engine::Step, so the rest of a frame stays out of
  // the measurement.
  for (auto _ : state) w.tweens->Update(kFrame, kFrame);
  state.counters["tweens"] = static_cast<double>(w.tweens->activeCount());
}
BENCHMARK(BM_Frame1000Moves)->Unit(benchmark::kMicrosecond);

void BM_Frame1000Mixed(benchmark::State& state) {
  World w(1000);
  float sink = 0;
  for (size_t i = 0; i < w.objs.size(); ++i) {
    SceneObject* o = w.objs[i];
    // Splits the 1000 objects evenly, 250 for each kind of tween.
    switch (i % 4) {
      case 0: Tween::Scale(o, 1.5f, 0.5f).SetEase(Ease::OutBounce).SetLoops(-1, LoopType::Yoyo); break;
      case 1: Tween::Rotate(o, {0, 0, 20}, 0.5f).SetEase(Ease::InOutBack).SetLoops(-1, LoopType::Yoyo); break;
      case 2: Tween::Fade(o->AddComponent<Image>(), 0, 0.5f).SetUpdate(true).SetLoops(-1, LoopType::Yoyo); break;
      // These tweens all read and write the same sink by reference, so it must stay in scope for
      // as long as Update runs.
      default: Tween::To([&sink] { return sink; }, [&sink](float v) { sink = v; }, 1.0f, 0.5f).SetLoops(-1); break;
    }
  }
  for (auto _ : state) w.tweens->Update(kFrame, kFrame);
  benchmark::DoNotOptimize(sink);
  state.counters["tweens"] = static_cast<double>(w.tweens->activeCount());
}
BENCHMARK(BM_Frame1000Mixed)->Unit(benchmark::kMicrosecond);

void BM_Frame100SequencesOf10(benchmark::State& state) {
  World w(100);
  for (auto* o : w.objs) {
    auto s = Tween::Sequence();
    // Five rounds of one Append and one Join give 10 steps per sequence.
    for (int k = 0; k < 5; ++k) {
      s.Append(Tween::Scale(o, 1.0f + 0.1f * static_cast<float>(k), 0.1f));
      s.Join(Tween::LocalMoveY(o, static_cast<float>(k), 0.1f));
    }
    s.SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) w.tweens->Update(kFrame, kFrame);
  // A fixed figure, 100 sequences times 10 steps, not a count read back from the system as in the
  // benchmarks above.
  state.counters["steps"] = 1000;
}
BENCHMARK(BM_Frame100SequencesOf10)->Unit(benchmark::kMicrosecond);

void BM_Build1000Tweens(benchmark::State& state) {
  World w(1000);
  for (auto _ : state) {
    for (auto* o : w.objs) Tween::LocalMoveX(o, 3, 0.3f).SetEase(Ease::OutQuint).SetId("burst");
    state.PauseTiming();
    // Kill finds the whole batch by the id set above. Without this untimed cleanup, tweens would
    // pile up from one iteration to the next.
    Tween::Kill("burst");
    w.tweens->Update(0, 0);  // drops the killed ones
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Build1000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
