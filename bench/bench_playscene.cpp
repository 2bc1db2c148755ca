// One frame of the play scene of the busiest patient (level 7, the mouth:
// the most spots and effects) while the demo player holds a tool over a spot
// and works on it: the whole Engine::Step with input, physics (trigger stays),
// the held tool, animators, particles and layout, on the headless software
// renderer with drawing (Arg 1) and without (Arg 0). Compare the drawn frame
// with bare_sprites, the bare SDL loop of the render benchmarks.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "engine/render/Renderer.h"
#include "profile/BrawnManager.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/ItemDragScript.h"
#include "treatment/LevelManager.h"

namespace {

constexpr int kLevel = 7;

/// The tool the demo player holds, or null.
hc::HoldItemOverItem* HeldTool(hc::LevelManager& lm) {
  for (auto& phase : lm.phaseItems)
    for (auto& item : phase)
      if (auto* t = item ? item->GetComponent<hc::HoldItemOverItem>() : nullptr)
        if (t->drag() && t->drag()->isHoldingItem && t->activeGameobject) return t;
  return nullptr;
}

void BM_PlaySceneFrame(benchmark::State& state) {
  const bool draw = state.range(0) == 1;
  bench::HeadlessGame game;
  if (game.Start(state, draw, "GameScene", [] { hc::BrawnManager::instance().tempLevelId = kLevel; })) {
    eng::Engine& engine = game.engine();
    if (auto* demo = engine.FindObjectOfType<hc::Autoplay>()) demo->spotTimeout = 1e9f;

    // Play until the demo player has a tool on a spot.
    hc::LevelManager* lm = hc::LevelManager::levelManager.get();
    hc::HoldItemOverItem* held = nullptr;
    for (int i = 0; i < 60 * 60 && lm && !(held = HeldTool(*lm)); ++i) engine.Step(1.0 / 60);
    if (!held) {
      state.SkipWithError("the demo player never held a tool");
    } else {
      for (auto _ : state) {
        // The spot never finishes, so every frame is one of holding and working.
        state.PauseTiming();
        for (float& left : held->progressTimeByItem) left = 1e6f;
        state.ResumeTiming();
        engine.Step(1.0 / 60);
      }
      state.SetLabel(std::string(draw ? "software, drawn" : "not drawn") + ", holding " + held->gameObject()->name());
      if (eng::Renderer* r = eng::Renderer::Current(); r && draw) {
        state.counters["quads"] = r->quads();
        state.counters["drawCalls"] = r->drawCalls();
      }
    }
  }
}
BENCHMARK(BM_PlaySceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
