// One frame with 100 one-shot sounds through BKMusic: each PlaySound loads its
// clip through Resources (decoded once, then cached), makes a temporary object
// with an audio source and starts it; the frame then runs with 100 playing
// sources. Runs on SDL's dummy audio driver, on the game's own sound set.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "audio/BKMusic.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "profile/BrawnManager.h"

namespace {

// The one-shot clips of data/Sounds (the loops and the music are not one-shots).
const std::vector<std::string> kOneShots = {
    "Button", "Win",   "Lost",     "FDBtn", "CarStart", "SmallParticle", "jump",   "spray",   "squeeze",
    "pluck",  "wrap",  "snip",     "towel", "pour",     "bubble",        "needle", "zap",     "squash",
    "throatspray", "done", "success", "whoosh", "tick",  "beep",   "coin",   "unlock", "camera",
    "cuff",   "voice1", "voice2",  "voice3", "voice4",  "voice5",        "voice6", "voice7",  "voice_thanks"};

struct World {
  eng::SettingsStore store{":memory:"};
  std::unique_ptr<eng::Engine> engine;
  hc::BKMusic* music = nullptr;

  World() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::Log::SetQuiet(true);
    hc::RegisterAllComponents();
    eng::Prefs::SetCurrent(&store);
    hc::BrawnManager::instance().MusicValue(1);
    hc::BrawnManager::instance().SoundValue(1);
    engine = std::make_unique<eng::Engine>();
    engine->drawThisFrame = false;
    engine->AddSystem<eng::AudioSystem>();
    music = engine->CreateObject("BKMusic")->AddComponent<hc::BKMusic>();
  }
  ~World() {
    engine.reset();
    eng::Resources::ClearCache();
    eng::Prefs::SetCurrent(nullptr);
  }
  /// Removes the frame's sounds outside the timed part.
  void Clear() {
    for (eng::SceneObject* o : music->LiveSoundObjects()) engine->Destroy(o);
    engine->Step(1.0 / 60.0);
    music->soundObjects.clear();
  }
};

void RunFrame(benchmark::State& state, World& w, bool coldCache, bool mixedClips) {
  for (auto _ : state) {
    if (coldCache) {
      state.PauseTiming();
      eng::Resources::ClearCache();
      state.ResumeTiming();
    }
    for (int i = 0; i < 100; ++i)
      w.music->PlaySound("Sounds/" + (mixedClips ? kOneShots[static_cast<size_t>(i) % kOneShots.size()] : kOneShots[0]));
    w.engine->Step(1.0 / 60.0);
    state.PauseTiming();
    if (w.music->LiveSoundObjects().size() != 100) state.SkipWithError("not every sound started");
    w.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 100);
}

void BM_HundredOneShotsSameClipCached(benchmark::State& state) {
  World w;
  RunFrame(state, w, false, false);
}
BENCHMARK(BM_HundredOneShotsSameClipCached)->Unit(benchmark::kMicrosecond);

void BM_HundredOneShotsSameClipColdCache(benchmark::State& state) {
  World w;
  RunFrame(state, w, true, false);
}
BENCHMARK(BM_HundredOneShotsSameClipColdCache)->Unit(benchmark::kMicrosecond);

void BM_HundredOneShotsMixedClipsCached(benchmark::State& state) {
  World w;
  RunFrame(state, w, false, true);
}
BENCHMARK(BM_HundredOneShotsMixedClipsCached)->Unit(benchmark::kMicrosecond);

// Worst case: all 36 one-shot clips read and decoded from disk within the frame.
void BM_HundredOneShotsMixedClipsColdCache(benchmark::State& state) {
  World w;
  RunFrame(state, w, true, true);
}
BENCHMARK(BM_HundredOneShotsMixedClipsColdCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
