#pragma once
// Command line of handclinic. Bad flags give a one-line reason (exit 2).
#include <optional>
#include <string>
#include <vector>

namespace hc {

struct Options {
  bool headless = false;
  bool help = false;
  bool validateData = false;
  bool drawEveryFrame = false;
  std::string dataDir;     // empty: the build's data folder
  std::string prefsFile;   // empty: the per-user preferences folder
  std::string scene;       // empty: first scene of the build list
  std::string logFile;
  std::string screenshot;
  std::string lang;        // empty: the device language; "en" or "zh"
  std::string host;        // "desktop" or "scripted"; empty: desktop in a window, scripted headless
  std::string hostScript;  // answers of the scripted host
  std::string hostConfig;  // channel configuration of the desktop host
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::optional<int> level;  // play scene on this patient (1-based)
  bool autoplay = false;     // the demo player plays through the input path
  int demoLevels = 0;        // with autoplay: levels won before the demo goes home (0: no limit)
  int width = 1280;
  int height = 720;
  std::string record;       // write the run to this file (an exact replay of it)
  std::string replay;       // play this recording back instead of live input and host
  std::string inputScript;  // taps, drags and keys at frames, beside the live input
  bool window = false;      // with replay: in a window
};

struct ParseResult {
  Options options;
  std::string error;  // non-empty: the reason the command line was refused
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

/// "desktop" or "scripted": the --host flag, else scripted when headless.
const char* ChosenHost(const Options& options);

}  // namespace hc
