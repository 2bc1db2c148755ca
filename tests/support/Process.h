#pragma once
// Runs the game executable as a child process and collects its output.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace hc::test {

struct ProcessResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};

/// Runs the game with `args` (shell words) after `env` (as `env` takes it:
/// variables to set, -u NAME to unset); a run past `timeoutSeconds` is killed
/// (status 137), so a game that hangs fails its test instead of stalling the suite.
inline ProcessResult RunGameWithEnv(const std::string& args, const std::string& env, int timeoutSeconds = 600) {
  std::string cmd = "env " + env + " timeout -s KILL " + std::to_string(timeoutSeconds) + " " + HC_HANDCLINIC_EXE + " " +
                    args + " 2>&1";
  ProcessResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

inline ProcessResult RunGame(const std::string& args, int timeoutSeconds = 600) {
  return RunGameWithEnv(args, "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", timeoutSeconds);
}

}  // namespace hc::test
