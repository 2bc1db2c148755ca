// Scene unload: replacing a scene of N root objects (one component each) with
// an empty one. The cost must grow in step with N.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

class Counted : public eng::Component {
 public:
  static inline long long destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

void BM_UnloadSceneOfRoots(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  const auto roots = static_cast<int>(state.range(0));
  eng::Engine engine;
  engine.SetBuildList({"Big", "Empty"});
  engine.SetSceneBuilder([roots](const std::string& name, std::vector<std::unique_ptr<eng::SceneObject>>& out) {
    if (name == "Big")
      for (int i = 0; i < roots; ++i) {
        out.push_back(std::make_unique<eng::SceneObject>("o"));
        out.back()->AddComponent<Counted>();
      }
    return true;
  });
  engine.drawThisFrame = false;
  for (auto _ : state) {
    state.PauseTiming();
    engine.LoadSceneNow("Big");
    state.ResumeTiming();
    engine.LoadSceneNow("Empty");
  }
  state.SetComplexityN(roots);
  if (Counted::destroyed < roots) state.SkipWithError("objects were not destroyed");
}
BENCHMARK(BM_UnloadSceneOfRoots)->RangeMultiplier(4)->Range(3125, 200000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
