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
  std::optional<long long> frames;
  std::optional<double> seconds;
  int width = 1280;
  int height = 720;
};

struct ParseResult {
  Options options;
  std::string error;  // non-empty: the reason the command line was refused
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace hc
