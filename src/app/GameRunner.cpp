#include "app/GameRunner.h"

#include "app/Autoplay.h"
#include "app/Recorder.h"
#include "app/Replayer.h"
#include "app/RunManagers.h"
#include "app/ScriptInput.h"
#include "app/StateDigest.h"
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
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Host.h"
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

constexpr std::pair<eng::SystemLanguage, const char*> kLanguageNames[] = {
    {eng::SystemLanguage::English, "English"},
    {eng::SystemLanguage::Chinese, "Chinese"},
    {eng::SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {eng::SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {eng::SystemLanguage::Other, "Other"},
};

const char* LanguageName(eng::SystemLanguage l) {
  for (auto& [lang, name] : kLanguageNames)
    if (lang == l) return name;
  return "Other";
}

eng::SystemLanguage LanguageNamed(const std::string& n) {
  for (auto& [lang, name] : kLanguageNames)
    if (n == name) return lang;
  return eng::SystemLanguage::Other;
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
  pinned_.reset();
  if (!replayFolder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(replayFolder_, ec);
    eng::Application::SetPersistentDataPath({});
  }
}

// A new empty folder for a replay's own files; "" when none can be made.
std::string GameRunner::MakeReplayFolder() {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "handclinic-replay-XXXXXX").string();
  if (ec || !::mkdtemp(pattern.data())) {
    eng::Log::Warning("replay: no folder of its own for the game's files; a picture to share cannot be written");
    return {};
  }
  replayFolder_ = pattern;
  return replayFolder_;
}

// Reads the recording to replay (the run takes its settings from it), the
// input script, and opens the file to record to; returns an exit status.
int GameRunner::PrepareRecording() {
  if (!options_.replay.empty()) {
    std::string error;
    std::optional<rec::Recording> recording = rec::ReadRecording(options_.replay, error);
    if (!recording) {
      std::fprintf(stderr, "handclinic: --replay %s\n", error.c_str());
      return 3;
    }
    const rec::Header& h = recording->header;
    options_.headless = !options_.window;
    options_.drawEveryFrame = h.drawEveryFrame || h.window;  // a window drew every frame
    options_.width = h.width;
    options_.height = h.height;
    options_.scene = h.scene;
    options_.level = h.level > 0 ? std::optional<int>(h.level) : std::nullopt;
    options_.autoplay = false;  // the demo player's touches are in the file
    conditions_ = {h.seed, h.clockMicros, h.utcOffset, h.dateLocale};
    eng::Application::SetSystemLanguage(LanguageNamed(h.language));
    replay_ = std::make_unique<Replayer>(std::move(*recording), options_.replay);
  }
  if (!options_.inputScript.empty()) {
    std::string error;
    auto script = rec::ReadInputScript(options_.inputScript, error);
    if (!script) {
      std::fprintf(stderr, "handclinic: --input-script %s\n", error.c_str());
      return 3;
    }
    script_ = std::move(*script);
  }
  if (!options_.record.empty()) {
    recorder_ = std::make_unique<Recorder>();
    if (std::string err = recorder_->Open(options_.record); !err.empty()) {
      std::fprintf(stderr, "handclinic: --record %s: %s\n", options_.record.c_str(), err.c_str());
      return 2;
    }
    if (!replay_) conditions_ = RunConditions::Now();
  }
  if (replay_ || recorder_) pinned_ = std::make_unique<PinnedConditions>(conditions_);
  return 0;
}

// Opens the settings store; a replay fills a store of its own with the recorded profile.
int GameRunner::PrepareStore() {
  if (!replay_) {
    settings_ = std::make_unique<eng::SettingsStore>(options_.prefsFile.empty() ? DefaultPrefsFile() : options_.prefsFile);
    return 0;
  }
  const std::string& file = options_.prefsFile;
  std::error_code ec;
  if (!file.empty() && std::filesystem::exists(file, ec) &&
      (std::filesystem::is_directory(file, ec) || std::filesystem::file_size(file, ec) > 0)) {
    std::fprintf(stderr,
                 "handclinic: --prefs %s: the file exists; a replay writes the recorded profile into a new store, "
                 "so name a file that does not exist yet\n",
                 file.c_str());
    return 2;
  }
  settings_ = std::make_unique<eng::SettingsStore>(file.empty() ? ":memory:" : file);
  for (auto& [key, value] : replay_->profile()) {
    if (auto* i = std::get_if<int>(&value)) {
      settings_->SetInt(key, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
      settings_->SetFloat(key, *f);
    } else {
      settings_->SetString(key, std::get<std::string>(value));
    }
  }
  settings_->Save();
  return 0;
}

// Replay: its input source and host replace the live ones. Recording: the
// header and starting profile, and the host tap. Before the first scene, which
// may already call the host.
void GameRunner::InstallRecording() {
  auto* input = engine_->GetSystem<eng::InputSystem>();
  auto* bridge = engine_->GetSystem<eng::HostBridge>();
  if (replay_) {
    if (input) input->SetSource(replay_->MakeInputSource());
    if (bridge) bridge->SetHost(replay_->MakeHost());
    eng::Log::Info("replaying ", options_.replay, ": ", replay_->frames(), " frames, recorded ",
                   replay_->header().window ? "in a window" : "headless", " with the ", replay_->header().host,
                   " host", replay_->header().autoplay ? " and the demo player" : "");
  }
  if (recorder_) {
    rec::Header h;
    h.game = rec::GameVersion();
    h.width = platform_.outputWidth();  // the whole drawing, bands too: the game's screen follows from it
    h.height = platform_.outputHeight();
    h.dpi = eng::Screen::dpi();
    h.language = LanguageName(eng::Application::systemLanguage());
    h.seed = conditions_.seed;
    h.clockMicros = conditions_.clockMicros;
    h.utcOffset = conditions_.utcOffset;
    h.dateLocale = conditions_.dateLocale;
    h.dataFolder = replay_ ? replay_->header().dataFolder : eng::Application::persistentDataPath();
    h.window = replay_ ? replay_->header().window : !options_.headless;
    h.drawEveryFrame = replay_ ? replay_->header().drawEveryFrame : options_.drawEveryFrame;
    h.host = replay_ ? replay_->header().host : bridge && bridge->host() ? bridge->host()->name() : "none";
    h.scene = options_.scene;
    h.level = options_.level.value_or(0);
    h.autoplay = replay_ ? replay_->header().autoplay : options_.autoplay;
    recorder_->Start(h, settings_->Rows());
    if (bridge) bridge->SetTap(recorder_.get());
  }
}

int GameRunner::Boot() {
  if (int status = PrepareRecording(); status != 0) return status;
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
    if (replay_) {
      std::fprintf(stderr, "handclinic: --replay %s:1: the recorded first scene \"%s\" is not in this game's build list\n",
                   options_.replay.c_str(), first.c_str());
      return 3;
    }
    std::fprintf(stderr, "--scene %s: no such scene in the build list\n", first.c_str());
    return 2;
  }
  if (recorder_ && options_.scene.empty()) options_.scene = first;

  InstallStopSignals();
  eng::PlatformConfig pc;
  pc.headless = options_.headless;
  pc.width = options_.width;
  pc.height = options_.height;
  pc.minAspect = kNarrowestScreen;
  pc.maxAspect = kWidestScreen;
  pc.resizable = !replay_ && !recorder_;  // a recorded run keeps its size
  if (!platform_.Init(pc, error)) {
    eng::Log::Error(error);
    if (!options_.headless)
      std::fprintf(stderr, "no display to open a window on; try: handclinic --headless --seconds 10 --screenshot out.png\n");
    return 1;
  }

  if (replay_) {
    // Game code sees the run as recorded: headless or in a window, and its screen.
    eng::Application::SetHeadless(!replay_->header().window);
    eng::Screen::Set(platform_.width(), platform_.height(), replay_->header().dpi);
    if (platform_.outputWidth() != replay_->header().width || platform_.outputHeight() != replay_->header().height)
      eng::Log::Warning("replay: the window draws ", platform_.outputWidth(), "x", platform_.outputHeight(),
                        " pixels, the recording ",
                        replay_->header().width, "x", replay_->header().height, "; the replay may go another way");
  }
  if (int status = PrepareStore(); status != 0) return status;
  eng::Prefs::SetCurrent(settings_.get());
  // The game's own files (a screenshot to share) live beside its settings. A
  // replay into a memory store gets a folder of its own, so it never writes
  // into the player's.
  std::error_code ec;
  std::string dataFolder;
  if (replay_ && options_.prefsFile.empty()) {
    dataFolder = MakeReplayFolder();
  } else {
    const std::string prefs = options_.prefsFile.empty() ? DefaultPrefsFile() : options_.prefsFile;
    std::filesystem::path folder = std::filesystem::absolute(prefs, ec).parent_path();
    if (!ec) dataFolder = folder.string();
  }
  eng::Application::SetPersistentDataPath(dataFolder);
  if (replay_) replay_->SetDataFolder(dataFolder);

  engine_ = std::make_unique<eng::Engine>();
  engine_->SetBuildList(build);
  engine_->SetSceneBuilder(eng::SceneLoader::BuildScene);
  engine_->AddSystem<EventPumpSystem>(&platform_);
  engine_->AddSystem<eng::PageBridge>();
  engine_->AddSystem<HousekeepingSystem>(settings_.get());
  InstallAllSystems(*engine_, platform_, options_);
  engine_->drawThisFrame = !options_.headless || options_.drawEveryFrame;
  if (options_.level) BrawnManager::instance().tempLevelId = *options_.level;
  InstallRecording();
  if (!engine_->LoadSceneNow(first)) return 3;
  if (options_.autoplay) {
    ResetShellDemo(ShellDemoSettings{options_.demoLevels});
    demo_ = InstallAutoplay(*engine_, &platform_);
  }
  // A hidden page may never come back (a closed tab): save now, and pause the game.
  eng::Browser::SetVisibilityHandler([this](bool hidden) {
    if (hidden && settings_) {
      settings_->Save();
      eng::Browser::SyncStorage();
    }
    if (engine_) engine_->BroadcastApplicationPause(hidden);
  });
  if (auto* input = engine_->GetSystem<eng::InputSystem>()) {
    if (!options_.inputScript.empty()) {
      eng::Log::Info("input script ", options_.inputScript, ": ", script_.size(), " input events");
      input->SetSource(std::make_unique<ScriptInputSource>(std::move(script_), input->TakeSource()));
    }
    if (recorder_) recorder_->WrapInput(*input);
  }
  lastNow_ = startNow_ = platform_.Now();
  return 0;
}

double GameRunner::NextFrameTime() {
  if (replay_) {
    double dt = kHeadlessFrame;
    return replay_->BeginFrame(frames_ + 1, dt) ? dt : -1;
  }
  if (options_.headless) return kHeadlessFrame;
  double now = platform_.Now();
  double dt = std::min(now - lastNow_, 0.1);  // a stalled window must not jump the game clock
  lastNow_ = now;
  return dt;
}

bool GameRunner::Frame() {
  double dt = NextFrameTime();
  if (dt < 0) return false;  // the replay went another way
  bool realTimes = replay_ ? replay_->header().window : !options_.headless;
  if (recorder_ && realTimes) recorder_->FrameTime(frames_ + 1, dt);
  engine_->Step(dt);
  elapsed_ += dt;
  ++frames_;
  if ((recorder_ || replay_) && frames_ % kCheckEveryFrames == 0) {
    const std::string scene = engine_->activeScene() ? engine_->activeScene()->name() : "";
    const std::string state = StateDigest(*engine_, demo_.get());
    if (recorder_) recorder_->Check(frames_, scene, state);
    if (replay_ && !replay_->AfterFrame(frames_, scene, state)) return false;
  }
  if (!options_.headless) platform_.Present();
  for (const SDL_Event& ev : platform_.events())
    if (ev.type == SDL_QUIT) windowClosed_ = true;
  if (replay_ && !options_.headless) {
    // A replay in a window plays at the recorded pace.
    double ahead = elapsed_ - (platform_.Now() - startNow_);
    if (ahead > 0.001) SDL_Delay(static_cast<Uint32>(ahead * 1000));
  }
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
    if (replay_ && frames_ >= replay_->frames()) return false;
    if (options_.frames && frames_ >= *options_.frames) return false;
    if (options_.seconds && elapsed_ + 1e-9 >= *options_.seconds) return false;
    return Frame() && !(replay_ && replay_->failed());
  });
  // Natively only: in the browser the loop above goes on for the life of the page.
  // A run ended by a signal still ends its recording and takes its picture.
  int status = FinishRun();
  if (!options_.screenshot.empty() && !Screenshot(options_.screenshot) && status == 0) status = 1;
  if (int sig = eng::Engine::StopSignal()) return kExitBySignal + sig;
  return status;
}

// Ends the recording, or checks the replay against the end of its recording.
int GameRunner::FinishRun() {
  std::string digest = rec::ProfileDigest(settings_->Rows());
  int status = 0;
  if (recorder_ && !recorder_->Finish(frames_, digest)) status = 1;
  if (!replay_) return status;
  if (!replay_->failed() && frames_ < replay_->frames()) {
    if (windowClosed_ || eng::Engine::StopSignal() != 0) {
      eng::Log::Error("--replay ", options_.replay, ": stopped after frame ", frames_, " of ", replay_->frames(),
                      windowClosed_ ? ": the window was closed" : ": ended by a signal");
      return 1;
    }
    replay_->QuitAfter(frames_);
  }
  if (!replay_->failed()) replay_->Finish(frames_, digest);
  if (replay_->failed()) {
    eng::Log::Error("--replay ", replay_->failure());
    return 3;
  }
  eng::Log::Info("replay of ", options_.replay, ": all ", frames_, " frames played as recorded");
  return status;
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
