/*
 * Checks the command line at two levels: ParseCommandLine called directly, and the game itself run
 * through RunGame and judged by its exit status and output. The parser tests read ParseResult,
 * whose error text is empty when the flags were accepted and otherwise says why not. The process
 * tests expect status 0 for a good run, 2 for an unknown flag or scene, and 3 when data validation
 * finds problems.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/Process.h"

namespace hc::test {
namespace {

TEST(CommandLine, BadFlagsAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // Each reason is only a fragment of the message. Where a number is out of range, as in "--frames
  // -1", the flag with its value is enough, so the rest of the wording may change freely.
  std::vector<Case> cases = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames ten: expected a whole number"},
      {{"--frames", "-1"}, "--frames -1"},
      {{"--seconds", "1e400"}, "--seconds 1e400"},
      {{"--seconds", "nan"}, "--seconds nan"},
      {{"--size", "100"}, "--size 100: expected WIDTHxHEIGHT"},
      {{"--size", "8x8"}, "--size 8x8"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--frames", "5", "--seconds", "1"}, "not both"},
      {{"--data", "/nonexistent/dir"}, "no scenes/build.json"},
      {{"--replay", "run.jsonl", "--scene", "GameScene"}, "--scene cannot be given with --replay"},
      {{"--replay", "run.jsonl", "--autoplay"}, "--autoplay cannot be given with --replay"},
      {{"--replay", "run.jsonl", "--frames", "10"}, "--frames cannot be given with --replay"},
      {{"--replay", "run.jsonl", "--record", "run.jsonl"}, "name the same file"},
      {{"--replay", "run.jsonl", "--window", "--headless"}, "not both"},
      {{"--window"}, "--window goes with --replay"},
      {{"--input-script", "/nonexistent/script.jsonl"}, "cannot read the file"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    ParseResult r = ParseCommandLine(c.args);
    // An empty error contains none of the fragments, so a bad flag that was accepted fails here
    // too.
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
  }
}

TEST(CommandLine, GoodFlagsAreRead) {
  // Covers both spellings of a value: joined with "=" and given as the next argument.
  ParseResult r = ParseCommandLine({"--headless", "--frames=600", "--size", "800x600", "--scene", "GameScene"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(*r.options.frames, 600);
  EXPECT_EQ(r.options.width, 800);
  EXPECT_EQ(r.options.scene, "GameScene");
}

TEST(GameProcess, ExitStatusesFollowTheRules) {
  // The process id keeps test processes that run side by side off each other's profile.
  const std::string prefs = "/tmp/hc_cli_test_" + std::to_string(::getpid()) + ".db";
  EXPECT_EQ(RunGame("--headless --frames 60 --prefs " + prefs).status, 0);
  auto bad = RunGame("--what");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("unknown option --what"), std::string::npos);
  EXPECT_EQ(RunGame("--headless --scene NoSuchScene --frames 1").status, 2);
  std::filesystem::remove(prefs);
}

TEST(GameProcess, ValidateDataPassesOnShippedDataAndNamesProblemsInABrokenCopy) {
  auto ok = RunGame("--validate-data");
  EXPECT_EQ(ok.status, 0) << ok.output;

  namespace fs = std::filesystem;
  fs::path copy = fs::temp_directory_path() / ("hc_broken_data_" + std::to_string(::getpid()));
  fs::remove_all(copy);
  fs::create_directories(copy / "scenes");
  // Two scenes are listed but only Broken gets a file below, so one run has to report both the
  // missing file and the bad component. Validation must therefore go on after its first finding.
  std::ofstream(copy / "scenes/build.json") << R"(["Broken", "Absent"])";
  std::ofstream(copy / "scenes/Broken.scene.json")
      << R"({"objects": [{"name": "Root", "children": [{"name": "Kid", "components": [{"type": "NoSuchComponent"}]}]}]})";
  auto bad = RunGame("--validate-data --data " + copy.string());
  EXPECT_EQ(bad.status, 3);
  // The object is named by its path from the scene's root, here Kid inside Root.
  EXPECT_NE(bad.output.find("Broken.scene.json: Root/Kid: unknown component type \"NoSuchComponent\""), std::string::npos)
      << bad.output;
  EXPECT_NE(bad.output.find("scene \"Absent\" has no file"), std::string::npos) << bad.output;
  fs::remove_all(copy);
}

}  // namespace
}  // namespace hc::test
