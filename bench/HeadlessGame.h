#pragma once
// HeadlessGame: the whole game as the frame benchmarks run it: every
// component and system installed, the settings store in memory, the
// headless software renderer at 1280x720, one scene loaded and the demo
// player on it. Teardown (engine first, then the platform) is the
// destructor's.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameRunner.h"
#include "app/Systems.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/storage/Settings.h"

namespace bench {

class HeadlessGame {
 public:
  /// Loads `scene` with drawing on or off; `beforeLoad` runs just before the
  /// load. False, with the benchmark skipped, when there is no platform.
  bool Start(benchmark::State& state, bool draw, const std::string& scene,
             const std::function<void()>& beforeLoad = {}) {
    eng::Log::SetQuiet(true);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    hc::RegisterAllComponents();
    eng::PlatformConfig pc;
    pc.headless = true;
    pc.width = 1280;
    pc.height = 720;
    std::string error;
    if (!platform_.Init(pc, error)) {
      state.SkipWithError(("no platform: " + error).c_str());
      return false;
    }
    started_ = true;
    eng::Prefs::SetCurrent(&store_);
    eng::Engine& e = engine_.emplace();
    std::vector<std::string> build;
    eng::SceneLoader::ReadBuildList(build, error);
    e.SetBuildList(build);
    e.SetSceneBuilder(eng::SceneLoader::BuildScene);
    hc::InstallAllSystems(e, platform_, hc::Options{});
    e.drawThisFrame = draw;
    if (beforeLoad) beforeLoad();
    e.LoadSceneNow(scene);
    hc::InstallAutoplay(e, nullptr);
    return true;
  }
  eng::Engine& engine() { return *engine_; }

  ~HeadlessGame() {
    if (!started_) return;
    engine_.reset();
    eng::Prefs::SetCurrent(nullptr);
    eng::Resources::ClearCache();
    platform_.Shutdown();
  }

 private:
  eng::SdlPlatform platform_;
  eng::SettingsStore store_{":memory:"};
  std::optional<eng::Engine> engine_;
  bool started_ = false;
};

}  // namespace bench
