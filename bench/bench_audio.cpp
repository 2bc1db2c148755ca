// Audio one-shots: 100 sounds started in one frame the way the game's sound
// manager does it (load the clip by resource path, a fresh object with a
// source, Play), then the frame runs. "Cold" empties the clip cache first, so
// each of the game's seven one-shot clips is decoded once in the frame;
// "Warm" finds them cached. Runs on SDL's dummy audio driver unless
// SDL_AUDIODRIVER says otherwise; the mixer still mixes every channel.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

const char* const kOneShots[] = {"Sounds/Button", "Sounds/Win",           "Sounds/Lost", "Sounds/FDBtn",
                                 "Sounds/CarStart", "Sounds/SmallParticle", "Sounds/jump"};
constexpr double kFrame = 1.0 / 60.0;

void OneShots(benchmark::State& state, bool cold, int distinctClips) {
  for (int i = 0; i < distinctClips; ++i)
    if (!eng::Resources::Exists<eng::AudioClip>(kOneShots[i])) {
      state.SkipWithError("game sounds missing: build the hc_assets target first");
      return;
    }
  eng::Engine engine;
  auto* audio = engine.AddSystem<eng::AudioSystem>();
  std::vector<eng::SceneObject*> objects;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      eng::Resources::ClearCache();
      state.ResumeTiming();
    }
    for (int i = 0; i < 100; ++i) {
      auto clip = eng::Resources::Load<eng::AudioClip>(kOneShots[i % distinctClips]);
      eng::SceneObject* o = engine.CreateObject("SoundTemp");
      auto* source = o->AddComponent<eng::AudioSource>();
      source->clip = eng::AssetRef<eng::AudioClip>(clip);
      source->Play();
      objects.push_back(o);
    }
    engine.Step(kFrame);
    state.PauseTiming();
    if (audio->channelsInUse() != 100) state.SkipWithError("not every one-shot got a channel");
    for (eng::SceneObject* o : objects) engine.Destroy(o);
    objects.clear();
    engine.Step(kFrame);
    state.ResumeTiming();
  }
  state.counters["device"] = audio->deviceOpen() ? 1 : 0;
  state.counters["channels"] = audio->channelCount();
}

void BM_HundredOneShots_Cold_SevenClips(benchmark::State& s) { OneShots(s, true, 7); }
void BM_HundredOneShots_Warm_SevenClips(benchmark::State& s) { OneShots(s, false, 7); }
void BM_HundredOneShots_Cold_OneClip(benchmark::State& s) { OneShots(s, true, 1); }
void BM_HundredOneShots_Warm_OneClip(benchmark::State& s) { OneShots(s, false, 1); }

BENCHMARK(BM_HundredOneShots_Cold_SevenClips)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredOneShots_Warm_SevenClips)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HundredOneShots_Cold_OneClip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredOneShots_Warm_OneClip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // a bench machine's sound card must not change the figures
  eng::Log::SetQuiet(true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
