// Opening and closing the settings panel, 100 times per run: show (resource,
// instantiate, creation, channel request), the opening animation, the close
// and the destroy, at 1/60 s frames without drawing. Reported per cycle with
// the frames it takes, and memory after the loop against before it (resident
// size, live components, live tweens, canvas children): nothing may grow.
// The "Cold" variant empties the resource cache first, so every cycle also
// reads and parses UI/SettingPanel.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/GameRunner.h"
#include "bridge/ClientIdeMessage.h"
#include "bridge/ScriptedHost.h"
#include "engine/anim/MotionModule.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Host.h"
#include "engine/storage/Settings.h"
#include "engine/tween/TweenSystem.h"
#include "shell/SettingPanel.h"
#include "shell/UIManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kCycles = 100;

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Shell {
  eng::SettingsStore store{":memory:"};
  std::unique_ptr<eng::Engine> engine;
  eng::HostBridge* bridge = nullptr;
  int frames = 0;

  Shell() {
    eng::Log::SetQuiet(true);
    hc::RegisterAllComponents();
    eng::Prefs::SetCurrent(&store);
    eng::Screen::Set(1280, 720, 96);
    engine = std::make_unique<eng::Engine>();
    eng::AddMotionSystems(*engine);
    bridge = engine->AddSystem<eng::HostBridge>();
    bridge->SetHost(std::make_unique<hc::ScriptedHost>());
    engine->CreateObject("ClientIdeMessage")->AddComponent<hc::ClientIdeMessage>();
  }
  ~Shell() {
    engine.reset();
    eng::Prefs::SetCurrent(nullptr);
  }
  void Step() {
    engine->Step(kFrame);
    ++frames;
  }
  /// One open and close, until the panel object is gone.
  void Cycle() {
    hc::UIManager& ui = hc::UIManager::instance();
    eng::Ref<hc::SettingPanel> panel = ui.ShowPanel<hc::SettingPanel>();
    while (panel && panel->opening()) Step();
    ui.HidePanel<hc::SettingPanel>();
    while (panel) Step();
    // The bridge keeps a record of the last 4096 host calls for tests; it is not the shell's to measure.
    bridge->ClearCalls();
  }
  size_t tweens() const { return engine->GetSystem<eng::TweenSystem>()->activeCount(); }
  size_t canvasChildren() { return hc::UIManager::instance().canvasTrans()->childCount(); }
};

void Run(benchmark::State& state, bool cold) {
  Shell shell;
  shell.Cycle();  // warm-up: the canvas, fonts and the first load
  long rssBefore = ResidentKiB();
  size_t compsBefore = shell.engine->componentCount(), tweensBefore = shell.tweens(), kidsBefore = shell.canvasChildren();
  long long cycles = 0;
  for (auto _ : state) {
    for (int i = 0; i < kCycles; ++i) {
      if (cold) eng::Resources::ClearCache();
      shell.Cycle();
    }
    cycles += kCycles;
  }
  state.counters["time_per_cycle"] =
      benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["frames_per_cycle"] = static_cast<double>(shell.frames) / static_cast<double>(cycles + 1);
  state.counters["rss_growth_KiB"] = static_cast<double>(ResidentKiB() - rssBefore);
  state.counters["components_growth"] = static_cast<double>(shell.engine->componentCount()) - static_cast<double>(compsBefore);
  state.counters["tweens_growth"] = static_cast<double>(shell.tweens()) - static_cast<double>(tweensBefore);
  state.counters["canvas_children_growth"] = static_cast<double>(shell.canvasChildren()) - static_cast<double>(kidsBefore);
}

void BM_SettingsOpenClose(benchmark::State& state) { Run(state, false); }
void BM_SettingsOpenCloseCold(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_SettingsOpenClose)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SettingsOpenCloseCold)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
