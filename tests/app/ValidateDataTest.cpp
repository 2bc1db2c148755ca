// --validate-data over damaged copies of the shipped data folder: each kind of
// damage that would break a run exits 3 with a line naming the damaged file.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

namespace hc::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened comes back as an empty string,
// so a wrong path shows up later, for example in Edit as a pattern that was not found.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Overwrites or creates the file, but the folder must exist already. The temporary stream closes
// at the end of the statement, so the bytes are written out before the caller goes on.
void Spit(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Replaces the first match of `pattern` in a file.
void Edit(const fs::path& p, const std::string& pattern, const std::string& with) {
  std::string text = Slurp(p);
  std::string edited = std::regex_replace(text, std::regex(pattern), with, std::regex_constants::format_first_only);
  // If nothing matched, the text is unchanged and the assertion returns from Edit before writing.
  // Without it a shipped file that changed its wording would leave the copy undamaged and the case
  // would fail for a misleading reason.
  ASSERT_NE(edited, text) << p << " has no " << pattern;
  Spit(p, edited);
}

// Saves a picture of the given size without drawing into it, because the cases that use it care
// about the dimensions and not the pixels.
void WritePicture(const fs::path& p, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(IMG_SavePNG(s, p.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// One row of the table. `apply` receives the root of a private copy and may change anything below
// it; `file` and `reason` must then both appear on one and the same output line.
struct Damage {
  const char* name;
  std::function<void(const fs::path& data)> apply;
  std::string file;    // the damaged file, relative to the data folder
  std::string reason;  // part of its line
};

const std::vector<Damage>& Damages() {
  // The table is built on the first call and lives until the program ends, so the returned
  // reference stays valid. The two huge camera sizes fail at different stages: 1e39 fits a double
  // but exceeds the largest float, about 3.4e38, so the field check rejects it, while 1e999
  // exceeds even a double and fails as a number.
  static const std::vector<Damage> damages = {
      {"empty build list", [](const fs::path& d) { Spit(d / "scenes/build.json", "[]"); }, "scenes/build.json",
       "the build list names no scene"},
      {"camera size 0",
       [](const fs::path& d) { Edit(d / "scenes/MenuScene.scene.json", R"("orthographicSize": [0-9.]+)", R"("orthographicSize": 0)"); },
       "scenes/MenuScene.scene.json", "Main Camera: Camera.orthographicSize: expected a finite number above 0"},
      {"camera size beyond any float",
       [](const fs::path& d) { Edit(d / "scenes/StartScene.scene.json", R"("orthographicSize": [0-9.]+)", R"("orthographicSize": 1e39)"); },
       "scenes/StartScene.scene.json", "Camera.orthographicSize: expected a finite number above 0"},
      {"camera size that overflows",
       [](const fs::path& d) { Edit(d / "scenes/LoadScene.scene.json", R"("orthographicSize": [0-9.]+)", R"("orthographicSize": 1e999)"); },
       "scenes/LoadScene.scene.json", "number overflow"},
      {"prefab cycle through two prefabs",
       [](const fs::path& d) {
         // CycleA leads to CycleB and CycleB back to CycleA, so the loop closes in CycleB, which
         // is the file the line has to name.
         Spit(d / "Prefabs/CycleA.prefab.json", R"({"name": "CycleA", "children": [{"prefab": "Prefabs/CycleB"}]})");
         Spit(d / "Prefabs/CycleB.prefab.json", R"({"name": "CycleB", "children": [{"prefab": "Prefabs/CycleA"}]})");
       },
       "Prefabs/CycleB.prefab.json", "prefab \"Prefabs/CycleA\" contains itself"},
      {"picture that does not decode",
       [](const fs::path& d) { Spit(d / "sprites/menu_bg.png", Slurp(d / "sprites/menu_bg.png").substr(0, 200)); },
       "sprites/menu_bg.png", "the picture cannot be shown: cannot decode"},
      {"picture too large for the loader", [](const fs::path& d) { WritePicture(d / "sprites/banner.png", 8193, 1); },
       "sprites/banner.png", "refused a 8193x1 picture"},
      {"sound that does not decode",
       [](const fs::path& d) { Spit(d / "Sounds/BGM.ogg", "OggS" + std::string(3000, '\x17')); }, "Sounds/BGM.ogg",
       "the sound cannot be decoded"},
      {"no host receiver for the play scene",
       [](const fs::path& d) { Spit(d / "Prefabs/ClientIdeMessage.prefab.json", R"({"name": "ClientIdeMessage"})"); },
       "scenes/GameScene.scene.json", "scene \"GameScene\" has no host receiver"},
      {"scene nested too deeply",
       [](const fs::path& d) {
         // The brackets are balanced, so the JSON is well formed and its depth of more than 100000
         // is the one thing wrong with it.
         Spit(d / "scenes/LoadHomeScene.scene.json", R"({"objects": )" + std::string(100000, '[') +
                                                         std::string(100000, ']') + "}");
       },
       "scenes/LoadHomeScene.scene.json", "nested deeper than 512 levels"},
      {"level table nested too deeply",
       [](const fs::path& d) {
         // Opening and closing tags match here too, so the XML stays well formed and the depth
         // limit is what has to stop it.
         std::string deep;
         for (int i = 0; i < 100000; ++i) deep += "<x>";
         for (int i = 0; i < 100000; ++i) deep += "</x>";
         Edit(d / "Levels.xml", "</level>", "</level>" + deep);
       },
       "Levels.xml", "elements nested deeper than 64 levels"},
      {"prefab too large to read",
       [](const fs::path& d) { fs::resize_file(d / "Prefabs/ClientIdeMessage.prefab.json", 17u << 20); },
       "Prefabs/ClientIdeMessage.prefab.json", "is too large"},
      {"a FIFO where a scene should be",
       [](const fs::path& d) { ASSERT_EQ(mkfifo((d / "scenes/Pipe.scene.json").c_str(), 0644), 0); },
       "scenes/Pipe.scene.json", "is a FIFO, not a file"},
  };
  return damages;
}

TEST(ValidateData, EachDamageThatBreaksARunIsNamedWithItsFile) {
  TempDir temp("hc-validate");
  const fs::path& root = temp.path();
  const fs::path shipped = HC_DEFAULT_DATA_DIR;
  const auto& damages = Damages();
  std::vector<fs::path> copies;
  // Each damage gets its own full copy, so no case sees the damage of another and the shipped
  // folder is not written to.
  for (size_t i = 0; i < damages.size(); ++i) {
    copies.push_back(root / ("case" + std::to_string(i)));
    fs::copy(shipped, copies.back(), fs::copy_options::recursive);
    damages[i].apply(copies.back());
  }
  // The runs are independent processes: let them overlap.
  std::vector<std::future<ProcessResult>> runs;
  // The path is captured by value because the task runs on another thread. `runs` is declared
  // after `temp` and so is destroyed first, and a future from std::async waits in its destructor,
  // which keeps the folders in place until the last run has ended.
  for (const fs::path& copy : copies)
    runs.push_back(std::async(std::launch::async, [copy] { return RunGame("--validate-data --data " + copy.string(), 120); }));
  for (size_t i = 0; i < damages.size(); ++i) {
    SCOPED_TRACE(damages[i].name);
    ProcessResult r = runs[i].get();
    EXPECT_EQ(r.status, 3) << r.output;
    if (std::getenv("HC_SHOW_OUTPUT")) std::printf("%s\n", r.output.c_str());
    // The line has to begin with the full path and a colon, as in ".../case0/scenes/build.json: ";
    // rfind with position 0 tests just the start of the line.
    const std::string file = (copies[i] / damages[i].file).string();
    bool named = false;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);)
      named = named || (line.rfind(file + ": ", 0) == 0 && line.find(damages[i].reason) != std::string::npos);
    EXPECT_TRUE(named) << "no line starts with " << file << " and says \"" << damages[i].reason << "\":\n" << r.output;
  }
}

}  // namespace
}  // namespace hc::test
