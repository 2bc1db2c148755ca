// One frame of the play scene of the busiest patient (level 7, the mouth:
// the most spots and effects) while the demo player holds a tool over a spot
// and works on it: the whole Engine::Step with input, physics (trigger stays),
// the held tool, animators, particles and layout, on the headless software
// renderer with drawing (Arg 1) and without (Arg 0). Compare the drawn frame
// with bare_sprites, the bare SDL loop of the render benchmarks.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "app/Autoplay.h"
#include "app/GameRunner.h"
#include "app/Systems.h"
#include "engine/anim/MotionModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Settings.h"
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
  eng::Log::SetQuiet(true);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  hc::RegisterAllComponents();
  eng::SdlPlatform platform;
  eng::PlatformConfig pc;
  pc.headless = true;
  pc.width = 1280;
  pc.height = 720;
  std::string error;
  if (!platform.Init(pc, error)) {
    state.SkipWithError(("no platform: " + error).c_str());
    return;
  }
  eng::SettingsStore store(":memory:");
  eng::Prefs::SetCurrent(&store);
  {
    eng::Engine engine;
    std::vector<std::string> build;
    eng::SceneLoader::ReadBuildList(build, error);
    engine.SetBuildList(build);
    engine.SetSceneBuilder(eng::SceneLoader::BuildScene);
    hc::InstallAllSystems(engine, platform, hc::Options{});
    engine.drawThisFrame = draw;
    hc::BrawnManager::instance().tempLevelId = kLevel;
    engine.LoadSceneNow("GameScene");
    hc::InstallAutoplay(engine, nullptr);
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
  eng::Prefs::SetCurrent(nullptr);
  eng::Resources::ClearCache();
  platform.Shutdown();
}
BENCHMARK(BM_PlaySceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
