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

/// Runs the game with `args` (shell words); a run past `timeoutSeconds` is killed
/// (status 137), so a game that hangs fails its test instead of stalling the suite.
inline ProcessResult RunGame(const std::string& args, int timeoutSeconds = 600) {
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL " + std::to_string(timeoutSeconds) +
                    " " + HC_HANDCLINIC_EXE + " " + args + " 2>&1";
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

}  // namespace hc::test
