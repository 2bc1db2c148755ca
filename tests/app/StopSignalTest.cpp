// SIGTERM ends a running game at once with the profile saved and exit status
// 128 + 15, however long the run was meant to be.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/Settings.h"
#include "support/TempDir.h"

namespace hc::test {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(StopSignal, SigtermEndsARunWithTheProfileSaved) {
  TempDir dir("hc-signal");
  const std::string prefs = dir / "prefs.db", log = dir / "game.log";
  // A player who accepted the privacy policy before: the run goes on to the menu by itself.
  {
    eng::SettingsStore store(prefs);
    store.SetString("Agree to the privacy policy", "Agreed");
    store.Save();
  }
  // Everything the child needs is made before fork: after it, only exec.
  std::vector<std::string> args = {HC_HANDCLINIC_EXE, "--headless", "--seconds", "1000000", "--prefs", prefs, "--log", log};
  std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // Wait until the menu is up (the first-run switches are written by then).
  auto t0 = std::chrono::steady_clock::now();
  auto since = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
  while (Slurp(log).find("scene loaded: MenuScene") == std::string::npos && since() < 60)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_NE(Slurp(log).find("scene loaded: MenuScene"), std::string::npos) << Slurp(log);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  auto sent = std::chrono::steady_clock::now();
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() - sent > std::chrono::seconds(20)) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      FAIL() << "SIGTERM did not end the run";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_NE(Slurp(log).find("ended by signal 15; the profile is saved"), std::string::npos) << Slurp(log);
  EXPECT_TRUE(eng::SettingsStore(prefs).HasKey("GameMusicValue"));
}

}  // namespace
}  // namespace hc::test
