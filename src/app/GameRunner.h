#pragma once
// GameRunner: boots the engine the way the player's game runs (data folder,
// settings store, SDL platform, registered components, systems, first scene)
// and drives frames. main() and end-to-end tests both use it.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/RecordFile.h"
#include "app/RunConditions.h"
#include "engine/core/Engine.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/storage/Settings.h"

namespace hc {

class Recorder;
class Replayer;

class GameRunner {
 public:
  explicit GameRunner(Options options);
  ~GameRunner();
  GameRunner(const GameRunner&) = delete;
  GameRunner& operator=(const GameRunner&) = delete;

  /// Start-up; returns an exit status (0 when ready to run frames) and logs why not.
  int Boot();
  /// One frame; false once the game asked to quit.
  bool Frame();
  /// Frames until --frames/--seconds run out or the game quits (a replay: the
  /// recorded frames); returns the exit status. In the browser the page runs the
  /// frames and this never returns.
  int Run();
  /// Draws the current frame and saves it; false on failure.
  bool Screenshot(const std::string& file);

  eng::Engine& engine() { return *engine_; }
  eng::SdlPlatform& platform() { return platform_; }
  eng::SettingsStore& settings() { return *settings_; }
  bool hasSettings() const { return settings_ != nullptr; }
  const Options& options() const { return options_; }
  /// Game-clock seconds run so far (unscaled).
  double elapsed() const { return elapsed_; }

 private:
  int PrepareRecording();
  int PrepareStore();
  void InstallRecording();
  int FinishRun();
  double NextFrameTime();
  std::string MakeReplayFolder();

  Options options_;
  std::unique_ptr<Replayer> replay_;
  std::unique_ptr<Recorder> recorder_;
  std::unique_ptr<PinnedConditions> pinned_;
  RunConditions conditions_;
  std::vector<rec::Line> script_;
  bool windowClosed_ = false;
  std::string replayFolder_;  // made for a replay into a memory store; removed at the end
  eng::Ref<eng::SceneObject> demo_;  // the demo player's object, left out of state checks
  eng::SdlPlatform platform_;
  std::unique_ptr<eng::SettingsStore> settings_;
  std::unique_ptr<eng::Engine> engine_;
  double lastNow_ = 0;
  double startNow_ = 0;
  double elapsed_ = 0;
  long long frames_ = 0;
};

/// The game is drawn for landscape screens from 4:3 (tablets) to 12:5 (the
/// widest phones, 21:9 monitors); a window of another shape (a portrait
/// window) shows it in the middle with bands of the scene's clear colour.
constexpr float kNarrowestScreen = 4.0f / 3.0f;
constexpr float kWidestScreen = 12.0f / 5.0f;

/// Exit status of a run ended by signal N: kExitBySignal + N (the shell's convention).
constexpr int kExitBySignal = 128;

/// Registers every component type of the engine and the game (idempotent).
void RegisterAllComponents();

/// The whole program behind main(); returns the exit status.
int RunMain(int argc, char** argv);

}  // namespace hc
