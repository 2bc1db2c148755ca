// The host flags of the command line, and headless runs of the real game
// with scripted hosts that fail, never answer or send malformed payloads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "support/Process.h"

namespace hc::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder named after the process and removes it with its contents
// afterwards, so tests may leave files, and even a FIFO, behind in it.
class HostFlags : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hc_host_flags_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Writes a file into the folder and returns its full path, ready to be passed to a flag. The
  // stream is closed before the path is returned, and an existing file of the same name is
  // overwritten, which the headless runs rely on.
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  fs::path dir;
};

TEST_F(HostFlags, BadHostFlagsAreRefusedWithAReason) {
  std::string badScript = Write("bad_script.json", R"({"default": "sometimes"})");
  std::string notJson = Write("not_json.json", "{");
  std::string list = Write("list.json", "[]");
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  // Each reason is only a part of the message, looked for with find, so the wording around it may
  // change. The flag and its value are the first and last arguments, which the trace uses to name
  // the case.
  const std::vector<Case> cases = {
      {{"--host", "android"}, "--host android: expected desktop or scripted"},
      {{"--host-script", (dir / "missing.json").string()}, "cannot read the file"},
      {{"--host-script", badScript}, "default: \"sometimes\" is none of"},
      {{"--host-script", notJson}, "not a JSON object"},
      {{"--host-config", (dir / "missing.json").string()}, "cannot read the file"},
      {{"--host-config", list}, "expected a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    ParseResult r = ParseCommandLine(c.args);
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
  }
}

// Deep, huge and endless files behind the host flags: each is refused with a
// reason, without reading them whole or waiting on them.
TEST_F(HostFlags, DeepHugeAndEndlessFilesAreRefusedAtOnce) {
  const int levels = 70000;
  std::string deepObject;
  // Each level adds 11 characters here and one closing brace below, so the file has 70000 * 12 + 1
  // = 840001 bytes. That is far below the 16777216 allowed for a script, so it can only be refused
  // for its depth.
  for (int i = 0; i < levels; ++i) deepObject += R"({"channel":)";
  deepObject += "1" + std::string(levels, '}');
  std::string deepScript = Write("deep_script.json", deepObject);
  // Within the configuration's 64 KiB, yet far too deep.
  std::string deepConfig = Write("deep_config.json", std::string(30000, '[') + std::string(30000, ']'));
  std::string hugeScript = (dir / "huge_script.json").string();
  std::ofstream(hugeScript) << "{}";
  // 17 MiB is 17825792 bytes, one MiB over the limit; both numbers appear in the message expected
  // below.
  fs::resize_file(hugeScript, 17u << 20);  // sparse: costs no disk
  // 70 * 1024 = 71680 letters are more than the 65536 bytes a configuration may have, while the
  // JSON itself is well formed and flat, so only its size can be at fault.
  std::string bigConfig = Write("big_config.json", "{\"mail\": \"" + std::string(70 * 1024, 'm') + "\"}");
  std::string fifo = (dir / "fifo.json").string();
  // Opening a FIFO for reading normally blocks until somebody opens it for writing, which nobody
  // does here. A reader that did not look at the kind of file first would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {{"--host-script", deepScript}, "nested deeper than 512 levels"},
      {{"--host-config", deepConfig}, "nested deeper than 512 levels"},
      {{"--host-script", hugeScript}, "is too large (17825792 bytes; the limit is 16777216)"},
      {{"--host-config", bigConfig}, "is too large"},
      {{"--host-script", "/dev/zero"}, "is a device, not a file"},
      {{"--host-script", fifo}, "is a FIFO, not a file"},
      {{"--host-config", fifo}, "is a FIFO, not a file"},
      {{"--host-config", dir.string()}, "is a folder, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    ParseResult r = ParseCommandLine(c.args);
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the flag and its value.
    EXPECT_EQ(r.error.rfind(c.args.front() + " " + c.args.back() + ": ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
  }
  // The process says so in one line and exits 2, where a deep file once crashed it.
  ProcessResult run = RunGame("--headless --frames 1 --host-script " + deepScript, 20);
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("nested deeper than 512 levels"), std::string::npos) << run.output;
}

TEST_F(HostFlags, TheHostFollowsTheFlagOrTheWindow) {
  std::string script = Write("ok.json", R"({"default": "fail"})");
  // The script is read and kept, yet the host named by the flag wins over the one a script or a
  // headless run would suggest.
  ParseResult r = ParseCommandLine({"--host", "desktop", "--host-script", script, "--headless"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.hostScript, script);
  EXPECT_STREQ(ChosenHost(r.options), "desktop");
  // Default options have no host flag, so the choice rests on the window: desktop with one,
  // scripted when headless. Naming a host afterwards overrides the headless default again.
  Options o;
  EXPECT_STREQ(ChosenHost(o), "desktop");
  o.headless = true;
  EXPECT_STREQ(ChosenHost(o), "scripted");
  o.host = "desktop";
  EXPECT_STREQ(ChosenHost(o), "desktop");
}

TEST_F(HostFlags, HeadlessRunsSurviveEveryKindOfHost) {
  // The fixed seed gives the same 60 messages on every run, so a failure can be repeated. Adding,
  // removing or reordering a draw below changes the whole sequence after it.
  std::mt19937 rng(8);
  nlohmann::json inject = nlohmann::json::array();
  const char* callbacks[] = {"callChannel", "callImgArr", "callBool", "callRpkAdInfo", "callNaviteData",
                             "AdjustCanvasScalers", "SetAutoVideoAd", "callAcceptOperate", "callMsg", "callFail",
                             "callYSVal", "NoSuchMessage"};
  const char* payloads[] = {"{", "[1]", "3_ZkL_%%%", "x_y", R"({"channelName": 3})", "", "0_ZkL_"};
  for (int i = 0; i < 60; ++i)
    inject.push_back({{"frame", static_cast<int>(rng() % 240)},
                      {"callback", callbacks[rng() % std::size(callbacks)]},
                      {"payload", payloads[rng() % std::size(payloads)]}});
  struct Case {
    const char* name;
    std::string script;
    // Texts that must appear in the output of this case, on top of the checks shared by the runs.
    // It is empty for the host that never answers, where finishing normally is the point.
    std::vector<std::string> logged;
  };
  const std::vector<Case> cases = {
      {"videos fail", R"({"default": "succeed", "operations": {"ADShowVideo": "fail", "TestADShowVideo": "fail"},
          "inject": [{"frame": 30, "callback": "callFail", "payload": "no fill"}]})",
       {"err：no fill"}},
      {"never answers", R"({"default": "never"})", {}},
      {"malformed payloads", nlohmann::json({{"inject", inject}}).dump(),
       {"not a JSON object", "callImgArr: ", "dropped: no component"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string script = Write("script.json", c.script);
    // Keeps the game's preferences inside the test folder. The path is the same for each case and
    // goes only in TearDown, so a run finds whatever the one before it stored.
    std::string prefs = (dir / "prefs.db").string();
    ProcessResult run =
        RunGame("--headless --frames 240 --host scripted --host-script " + script + " --prefs " + prefs);
    // A crash or an error exit would show up here; the output is attached because the game runs as
    // a separate process.
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("host: scripted from " + script), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Cell: onReady"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("host receiver: "), std::string::npos) << run.output;
    for (const auto& line : c.logged) EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  }
  // This file is never written, so the command line is refused with status 2 before the game
  // starts.
  ProcessResult missing = RunGame("--headless --frames 1 --host-script " + (dir / "nope.json").string());
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.output.find("--host-script"), std::string::npos);
}

}  // namespace
}  // namespace hc::test
