// Engine costs the UI pays on every frame and every pointer:
// - GetComponent on an object with 8 components: found (the last one, a base
//   class, an interface, the RectTransform) and missing;
// - one frame of a canvas of 500 elements (rows in vertical groups, texts,
//   images, canvas groups) with nothing changing, and with one element
//   switched on or off every frame (a full layout pass);
// - one raycast through that canvas, as the pointer input does each frame.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace {

class Part : public eng::Component {};
template <int N>
class Numbered : public Part {};
class Handler : public Part, public eng::PointerDownHandler {
 public:
  void OnPointerDown(eng::PointerEventData&) override {}
};
class Absent : public eng::Component {};

/// An object with 8 components; the handler comes last.
eng::SceneObject* EightComponents(eng::Engine& engine) {
  eng::SceneObject* o = engine.CreateObject("o");
  o->AddComponent<eng::RectTransform>();
  o->AddComponent<Numbered<1>>();
  o->AddComponent<Numbered<2>>();
  o->AddComponent<Numbered<3>>();
  o->AddComponent<Numbered<4>>();
  o->AddComponent<Numbered<5>>();
  o->AddComponent<Numbered<6>>();
  o->AddComponent<Handler>();
  return o;
}

template <class T>
void BM_GetComponent(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  eng::Engine engine;
  eng::SceneObject* o = EightComponents(engine);
  for (auto _ : state) benchmark::DoNotOptimize(o->GetComponent<T>());
}
BENCHMARK(BM_GetComponent<Handler>)->Name("BM_GetComponent/hit_last_exact_type");
BENCHMARK(BM_GetComponent<eng::PointerDownHandler>)->Name("BM_GetComponent/hit_last_interface");
BENCHMARK(BM_GetComponent<Numbered<1>>)->Name("BM_GetComponent/hit_second");
BENCHMARK(BM_GetComponent<eng::RectTransform>)->Name("BM_GetComponent/hit_RectTransform");
BENCHMARK(BM_GetComponent<Absent>)->Name("BM_GetComponent/miss");

/// 50 rows of 10 elements: 500 elements with a rect, half of them images, a
/// text per row, a canvas group per row, on a 1280 x 720 overlay canvas.
std::string CanvasOf500() {
  std::string rows;
  for (int r = 0; r < 50; ++r) {
    std::string cells;
    for (int c = 0; c < 9; ++c) {
      std::string comps = c % 2 ? R"({"type": "Image", "raycastTarget": false})" : R"({"type": "Image"})";
      cells += R"({"name": "Cell)" + std::to_string(c) + R"(", "rect": {"sizeDelta": [100, 12]}, "components": [)" +
               (c < 8 ? comps : "") + "]},";
    }
    cells += R"({"name": "Label", "rect": {"sizeDelta": [100, 12]}, "components": [{"type": "Text", "text": "Row )" +
             std::to_string(r) + R"(", "fontSize": 10}]})";
    rows += std::string(r ? "," : "") + R"({"name": "Row)" + std::to_string(r) +
            R"(", "rect": {"anchoredPosition": [0, )" + std::to_string(340 - r * 14) + R"(], "sizeDelta": [1200, 12]},
              "components": [{"type": "CanvasGroup"}, {"type": "HorizontalLayoutGroup", "childForceExpandWidth": false}],
              "children": [)" + cells + "]}";
  }
  return R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"},
           {"type": "CanvasScaler", "referenceResolution": [1280, 720]}], "children": [)" + rows + "]}]}";
}

struct UiScene {
  eng::Engine engine;
  eng::SceneObject* toggled = nullptr;
  UiScene() {
    eng::Log::SetQuiet(true);
    hc::RegisterAllComponents();
    eng::Screen::Set(1280, 720, 96);
    eng::LoadContext ctx;
    ctx.file = "bench";
    std::vector<std::unique_ptr<eng::SceneObject>> roots;
    eng::SceneLoader::BuildSceneText(CanvasOf500(), ctx, roots);
    engine.AddToScene(std::move(roots));
    toggled = engine.Find("Canvas/Row25/Cell3");
    Frame();
    Frame();
  }
  /// What the engine and its render system do each frame, without drawing.
  void Frame() {
    engine.Step(1.0 / 60);
    eng::Canvas::FrameEndLayout();
  }
};

void BM_CanvasFrame500(benchmark::State& state) {
  const bool change = state.range(0) == 1;
  UiScene ui;
  bool on = true;
  for (auto _ : state) {
    if (change) ui.toggled->SetActive(on = !on);
    ui.Frame();
  }
  state.SetLabel(change ? "one element toggled per frame" : "nothing changes");
}
BENCHMARK(BM_CanvasFrame500)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CanvasRaycast500(benchmark::State& state) {
  UiScene ui;
  size_t hits = 0;
  for (auto _ : state) hits += eng::Canvas::RaycastAll({640, 360}).size();
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_CanvasRaycast500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
