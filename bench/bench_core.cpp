// Engine core costs: building a scene of 2 000 objects from its document,
// and one empty frame over 2 000 objects with one component each.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"

namespace {

class Idle : public eng::Component {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

// Each root carries one child, so the document describes twice `objects` scene objects. The comma
// goes before every entry but the first, which keeps the JSON valid.
std::string SceneOf(int objects) {
  std::string doc = R"({"objects": [)";
  for (int i = 0; i < objects; ++i) {
    if (i) doc += ",";
    doc += R"({"name": "Obj)" + std::to_string(i) + R"(", "position": [1, 2, 0], "tag": "T", "children": [{"name": "Child"}]})";
  }
  return doc + "]}";
}

void BM_LoadSceneOf2000Objects(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  hc::RegisterAllComponents();
  std::string doc = SceneOf(1000);  // 1 000 roots with one child each
  for (auto _ : state) {
    // The engine is made and destroyed inside the loop, so each pass starts with an empty scene
    // and its time includes construction and teardown. The document text is built once, outside
    // the timing.
    eng::Engine engine;
    eng::LoadContext ctx;
    ctx.file = "bench";
    std::vector<std::unique_ptr<eng::SceneObject>> roots;
    eng::SceneLoader::BuildSceneText(doc, ctx, roots);
    engine.AddToScene(std::move(roots));
    benchmark::DoNotOptimize(engine.activeScene()->rootCount());
  }
}
BENCHMARK(BM_LoadSceneOf2000Objects)->Unit(benchmark::kMillisecond);

void BM_EmptyFrameOf2000Objects(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  eng::Engine engine;
  // Creation stays outside the timed loop. The objects get no parent, so this is a flat scene
  // without the children of the loading benchmark.
  for (int i = 0; i < 2000; ++i) engine.CreateObject("o" + std::to_string(i))->AddComponent<Idle>();
  engine.drawThisFrame = false;
  for (auto _ : state) engine.Step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrameOf2000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
