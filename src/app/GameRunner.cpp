#include "app/GameRunner.h"

#include "app/Autoplay.h"
#include "app/RunManagers.h"
#include "app/Systems.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/anim/MotionModule.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/Browser.h"
#include "engine/render/Sprite.h"
#include "profile/BrawnManager.h"
#include "shell/ShellDemo.h"
#include "treatment/LevelManager.h"

namespace hc {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

/// Once per frame: finish asynchronous loads and commit settings (in the
/// browser, then copy them to the page's storage).
class HousekeepingSystem : public eng::EngineSystem {
 public:
  explicit HousekeepingSystem(eng::SettingsStore* store) : store_(store) {}
  void OnHostMessages() override { eng::Resources::Pump(); }
  void OnFrameEnd() override {
    if (store_) store_->EndFrame();
    eng::Browser::SyncStorage();
  }

 private:
  eng::SettingsStore* store_;
};

/// Reads SDL events at the start of each frame.
class EventPumpSystem : public eng::EngineSystem {
 public:
  explicit EventPumpSystem(eng::SdlPlatform* p) : platform_(p) {}
  void OnHostMessages() override { platform_->PumpEvents(); }

 private:
  eng::SdlPlatform* platform_;
};

extern "C" void OnStopSignal(int sig) {
  if (eng::Engine::StopSignal() != 0) {
    // Asked twice: end at once.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  eng::Engine::RequestStop(sig);
}

// SIGTERM and SIGINT end the run at the next frame, or in the middle of a long
// scene unload, with the profile saved. SDL's own handlers would only queue a
// quit event, which nothing reads while one frame takes long.
void InstallStopSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

std::string DefaultPrefsFile() {
  // The page keeps its own folder in the browser's storage.
  if (eng::Browser::IsBrowserBuild()) return eng::Browser::PersistentFolder() + "/settings.db";
  char* dir = SDL_GetPrefPath("HandClinic", "HandClinic");
  std::string path = dir ? std::string(dir) + "settings.db" : "settings.db";
  SDL_free(dir);
  return path;
}

}  // namespace

GameRunner::GameRunner(Options options) : options_(std::move(options)) {}

GameRunner::~GameRunner() {
  eng::Browser::SetVisibilityHandler(nullptr);
  eng::Resources::AbandonPending();
  engine_.reset();
  eng::Resources::ClearCache();
  if (settings_) settings_->Save();
  if (eng::Prefs::Current() == settings_.get()) eng::Prefs::SetCurrent(nullptr);
  settings_.reset();
  platform_.Shutdown();
}

int GameRunner::Boot() {
  if (!options_.logFile.empty() && !eng::Log::SetFile(options_.logFile)) {
    std::fprintf(stderr, "--log %s: cannot open the file for writing\n", options_.logFile.c_str());
    return 2;
  }
  if (!options_.dataDir.empty()) eng::Resources::SetDataDir(options_.dataDir);
  RegisterAllComponents();

  std::vector<std::string> build;
  std::string error;
  if (!eng::SceneLoader::ReadBuildList(build, error) || build.empty()) {
    eng::Log::Error(error.empty() ? "the build list names no scene" : error);
    return 3;
  }
  // --level goes straight to the play scene; otherwise start where a player would.
  std::string first = !options_.scene.empty() ? options_.scene : options_.level ? "GameScene" : build.front();
  if (std::find(build.begin(), build.end(), first) == build.end()) {
    std::fprintf(stderr, "--scene %s: no such scene in the build list\n", first.c_str());
    return 2;
  }

  InstallStopSignals();
  eng::PlatformConfig pc;
  pc.headless = options_.headless;
  pc.width = options_.width;
  pc.height = options_.height;
  pc.minAspect = kNarrowestScreen;
  pc.maxAspect = kWidestScreen;
  if (!platform_.Init(pc, error)) {
    eng::Log::Error(error);
    if (!options_.headless)
      std::fprintf(stderr, "no display to open a window on; try: handclinic --headless --seconds 10 --screenshot out.png\n");
    return 1;
  }

  const std::string prefs = options_.prefsFile.empty() ? DefaultPrefsFile() : options_.prefsFile;
  settings_ = std::make_unique<eng::SettingsStore>(prefs);
  eng::Prefs::SetCurrent(settings_.get());
  // The game's own files (a screenshot to share) live beside its settings.
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(prefs, ec).parent_path();
  eng::Application::SetPersistentDataPath(ec ? std::string() : folder.string());

  engine_ = std::make_unique<eng::Engine>();
  engine_->SetBuildList(build);
  engine_->SetSceneBuilder(eng::SceneLoader::BuildScene);
  engine_->AddSystem<EventPumpSystem>(&platform_);
  engine_->AddSystem<eng::PageBridge>();
  engine_->AddSystem<HousekeepingSystem>(settings_.get());
  InstallAllSystems(*engine_, platform_, options_);
  engine_->drawThisFrame = !options_.headless || options_.drawEveryFrame;
  if (options_.level) BrawnManager::instance().tempLevelId = *options_.level;
  if (!engine_->LoadSceneNow(first)) return 3;
  if (options_.autoplay) {
    ResetShellDemo(ShellDemoSettings{options_.demoLevels});
    InstallAutoplay(*engine_, &platform_);
  }
  // A hidden page may never come back (a closed tab): save now, and pause the game.
  eng::Browser::SetVisibilityHandler([this](bool hidden) {
    if (hidden && settings_) {
      settings_->Save();
      eng::Browser::SyncStorage();
    }
    if (engine_) engine_->BroadcastApplicationPause(hidden);
  });
  lastNow_ = platform_.Now();
  return 0;
}

bool GameRunner::Frame() {
  double dt = kHeadlessFrame;
  if (!options_.headless) {
    double now = platform_.Now();
    dt = std::min(now - lastNow_, 0.1);  // a stalled window must not jump the game clock
    lastNow_ = now;
  }
  engine_->Step(dt);
  elapsed_ += dt;
  ++frames_;
  if (!options_.headless) platform_.Present();
  return !eng::Application::quitRequested() && eng::Engine::StopSignal() == 0;
}

bool GameRunner::Screenshot(const std::string& file) {
  bool previous = engine_->drawThisFrame;
  engine_->drawThisFrame = true;
  engine_->DrawNow();
  engine_->drawThisFrame = previous;
  return platform_.SaveScreenshot(file);
}

int GameRunner::Run() {
  eng::Browser::RunMainLoop([this] {
    if (options_.frames && frames_ >= *options_.frames) return false;
    if (options_.seconds && elapsed_ + 1e-9 >= *options_.seconds) return false;
    return Frame();
  });
  // Natively only: in the browser the loop above goes on for the life of the page.
  if (int sig = eng::Engine::StopSignal()) return kExitBySignal + sig;
  if (!options_.screenshot.empty() && !Screenshot(options_.screenshot)) return 1;
  return 0;
}

namespace {

// --validate-data: every check of what a run would refuse or trip over, each
// problem on one line with its file and object path.
int ValidateData(const Options& options) {
  if (!options.dataDir.empty()) eng::Resources::SetDataDir(options.dataDir);
  // Sounds are decoded for real, on the silent driver: checking data plays nothing.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  RegisterAllComponents();
  eng::Engine engine;
  eng::Log::SetQuiet(true);
  std::vector<std::string> problems = eng::SceneLoader::ValidateAll();
  for (auto check : {eng::ValidateMotionData, eng::ValidatePictures, eng::ValidateSounds, ValidateLevelTable,
                     ValidateRunManagers})
    for (auto& p : check()) problems.push_back(p);
  eng::Log::SetQuiet(false);
  for (auto& p : problems) std::cout << p << "\n";
  if (!problems.empty()) {
    std::cout << problems.size() << " problem(s) in " << eng::Resources::DataDir() << "\n";
    return 3;
  }
  std::cout << "data ok: " << eng::Resources::DataDir() << "\n";
  return 0;
}

}  // namespace

int RunMain(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "handclinic: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::cout << HelpText();
    return 0;
  }
  if (parsed.options.validateData) return ValidateData(parsed.options);
  GameRunner runner(parsed.options);
  int status = runner.Boot();
  if (status == 0) status = runner.Run();
  if (int sig = eng::Engine::StopSignal()) {
    // Ended by a signal: keep the profile, but skip the teardown, which would
    // unload every object again.
    if (runner.hasSettings()) runner.settings().Save();
    eng::Log::Info("ended by signal ", sig, "; the profile is saved");
    std::fflush(nullptr);
    std::_Exit(kExitBySignal + sig);
  }
  return status;
}

}  // namespace hc
