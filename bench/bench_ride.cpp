// One frame of the ambulance ride while the demo player drives it: the whole
// Engine::Step with input, the runner's fixed steps and character
// controller, the ride's rules, the camera rig, animators, layout and the
// perspective world pass (culling, clipping, sorting, flat-shaded boxes and
// sprites as SDL geometry), on the headless software renderer at 1280x720,
// drawn (Arg 1) and not drawn (Arg 0). Compare the drawn frame with
// bare_sprites, the bare SDL loop of the render benchmarks.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "engine/render/Renderer.h"
#include "engine/render3d/WorldPass.h"
#include "modes/AmbulanceRide.h"
#include "modes/RunPlayerController.h"

namespace {

void BM_RideFrame(benchmark::State& state) {
  const bool draw = state.range(0) == 1;
  bench::HeadlessGame game;
  if (game.Start(state, draw, "AmbulanceScene")) {
    eng::Engine& engine = game.engine();
    // Drive into the town until the ambulance is well under way (the view full of houses, trees and hearts).
    hc::AmbulanceRide* ride = nullptr;
    for (int i = 0; i < 60 * 10; ++i) {
      engine.Step(1.0 / 60);
      ride = hc::AmbulanceRide::current.get();
      if (ride && ride->runner && ride->runner->transform()->position().z > 40) break;
    }
    if (!ride || !ride->runner || ride->runner->transform()->position().z <= 40) {
      state.SkipWithError("the demo player never got the ambulance going");
    } else {
      for (auto _ : state) {
        engine.Step(1.0 / 60);
        // The ride must not end under the benchmark: back it up when it nears the gate.
        state.PauseTiming();
        if (ride->runner->transform()->position().z > ride->finishZ - 20)
          ride->runner->transform()->SetPosition({0, 0, 40});
        state.ResumeTiming();
      }
      state.SetLabel(draw ? "software, drawn" : "not drawn");
      if (eng::Renderer* r = eng::Renderer::Current(); r && draw) {
        const eng::WorldPassStats& s = eng::LastWorldPassStats();
        state.counters["boxes"] = s.boxes;
        state.counters["faces"] = s.faces;
        state.counters["sprites"] = s.sprites;
        state.counters["culled"] = s.culled;
        state.counters["drawCalls"] = r->drawCalls();
      }
    }
  }
}
BENCHMARK(BM_RideFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
