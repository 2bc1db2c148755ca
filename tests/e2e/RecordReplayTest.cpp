// Recording a run and replaying it (--record, --replay, --input-script) as
// whole game processes: a cold start played by the demo player, a game
// played with a real mouse in a window (under Xvfb, driven by xdotool), files
// that are cut short, edited or of another version, and hand-written scripts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/Settings.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace hc::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  for (std::string l; std::getline(ss, l);) out.push_back(l);
  return out;
}

void WriteLines(const fs::path& p, const std::vector<std::string>& lines) {
  std::ofstream out(p, std::ios::binary);
  for (auto& l : lines) out << l << '\n';
}

int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

/// A player who accepted the privacy policy before: the run goes on to the menu by itself.
void AcceptPrivacyPolicy(const fs::path& store) {
  eng::SettingsStore s(store.string());
  s.SetString("Agree to the privacy policy", "Agreed");
  s.Save();
}

std::map<std::string, eng::SettingValue> Rows(const fs::path& store) {
  eng::SettingsStore s(store.string());
  return s.Rows();
}

class RecordReplay : public ::testing::Test {
 protected:
  std::string P(const std::string& name) const { return tmp / name; }

  TempDir tmp{"hc-replay"};
  const fs::path dir = tmp.path();

  /// A short cold start played by the demo player, recorded.
  void RecordDemo(const std::string& name, const std::string& length) {
    ProcessResult r = RunGame("--headless --autoplay --demo-levels 1 " + length + " --prefs " + P(name + ".db") +
                              " --log " + P(name + ".log") + " --record " + P(name + ".jsonl") + " --screenshot " +
                              P(name + ".png"));
    ASSERT_EQ(r.status, 0) << r.output;
  }
  ProcessResult Replay(const std::string& file, const std::string& extra = "") {
    return RunGame("--replay " + file + " " + extra);
  }
};

TEST_F(RecordReplay, ADemoColdStartReplaysToTheSameLastFrameAndProfile) {
  RecordDemo("demo", "--seconds 120");  // the walk visits the reward screens, the lucky draw and the shops before it plays
  std::string recording = ReadText(P("demo.jsonl"));
  EXPECT_GT(Count(recording, "\"e\":\"finger_down\""), 5) << "the demo finger's touches are in the file";
  EXPECT_EQ(Count(recording, "\"t\":\"frame\""), 0) << "a headless run has fixed frame times";
  EXPECT_GT(Count(recording, "\"t\":\"call\""), 10);
  EXPECT_GT(Count(recording, "\"t\":\"msg\""), 2);
  EXPECT_NE(ReadText(P("demo.log")).find("scene loaded: GameScene"), std::string::npos) << "the demo reached a level";

  // Replayed with a re-recording: same last frame, same profile rows, and the very same file again.
  ProcessResult r = Replay(P("demo.jsonl"), "--prefs " + P("replay.db") + " --log " + P("replay.log") +
                                                " --screenshot " + P("replay.png") + " --record " + P("again.jsonl"));
  ASSERT_EQ(r.status, 0) << r.output;
  std::string log = ReadText(P("replay.log"));
  EXPECT_EQ(log.find("demo player on"), std::string::npos) << "the replay plays the recorded touches, not the demo";
  EXPECT_NE(log.find("all 7200 frames played as recorded"), std::string::npos) << log;
  EXPECT_EQ(Count(log, "scene loaded: GameScene"), Count(ReadText(P("demo.log")), "scene loaded: GameScene"));
  EXPECT_TRUE(ReadText(P("demo.png")) == ReadText(P("replay.png"))) << "the last frames differ";
  auto recorded = Rows(P("demo.db"));
  EXPECT_EQ(Rows(P("replay.db")), recorded);
  EXPECT_EQ(std::get<int>(recorded.at("TestLevels")), 2) << "the demo won level 1";
  ASSERT_TRUE(recorded.count("checkDay")) << "the sign-in stamps a local date from the recorded clock";
  EXPECT_TRUE(ReadText(P("again.jsonl")) == recording) << "re-recording the replay gives another file";

  // Into a memory store the replay writes the shared picture into a folder of its own (never the
  // player's), passes it to the host as the recorded path, and removes the folder at the end.
  ProcessResult plain = Replay(P("demo.jsonl"), "--record " + P("plain.jsonl"));
  ASSERT_EQ(plain.status, 0) << plain.output;
  const std::string written = "share: screenshot written to ";
  size_t shot = plain.output.find(written);
  ASSERT_NE(shot, std::string::npos) << "the demo shares its first win: " << plain.output;
  fs::path picture = plain.output.substr(shot + written.size(), plain.output.find('\n', shot) - shot - written.size());
  EXPECT_NE(picture.parent_path().parent_path(), dir) << picture;
  EXPECT_FALSE(fs::exists(picture.parent_path().parent_path())) << picture;
  EXPECT_TRUE(ReadText(P("plain.jsonl")) == recording) << "re-recorded from its own folder";

  // One drag of a tool edited 40 px to the side: the state checks catch it during the drag or just after,
  // with the frame, long before the profile at the end could differ.
  std::vector<std::string> lines = Lines(recording);
  size_t middle = 0;
  for (size_t i = 0, moves = 0, all = Count(recording, "\"e\":\"finger_move\""); i < lines.size(); ++i)
    if (lines[i].find("\"e\":\"finger_move\"") != std::string::npos && ++moves == all / 2) middle = i;
  ASSERT_GT(middle, 0u);
  size_t down = middle, up = middle;
  while (down > 0 && lines[down].find("\"e\":\"finger_down\"") == std::string::npos) --down;
  while (up + 1 < lines.size() && lines[up].find("\"e\":\"finger_up\"") == std::string::npos) ++up;
  auto frameOf = [](const std::string& l) { return std::stoll(l.substr(l.find("\"f\":") + 4)); };
  for (size_t i = down; i < up; ++i) {
    size_t x = lines[i].find("\"x\":");
    if (lines[i].find("finger_move") == std::string::npos || x == std::string::npos) continue;
    size_t end = lines[i].find(',', x);
    lines[i] = lines[i].substr(0, x + 4) + std::to_string(std::stod(lines[i].substr(x + 4, end - x - 4)) + 40) +
               lines[i].substr(end);
  }
  WriteLines(dir / "drag.jsonl", lines);
  ProcessResult off = Replay(P("drag.jsonl"));
  EXPECT_EQ(off.status, 3) << off.output;
  const std::string says = "the game's state (digest ";
  size_t at = off.output.find(" at frame ", off.output.find("error: --replay"));
  ASSERT_NE(at, std::string::npos) << off.output;
  ASSERT_NE(off.output.find(says), std::string::npos) << off.output;
  long long caught = std::stoll(off.output.substr(at + 10));
  EXPECT_GT(caught, frameOf(lines[down])) << off.output;
  EXPECT_LE(caught, frameOf(lines[up]) + 60) << off.output;
  EXPECT_NE(off.output.find("it matched at frame " + std::to_string(caught - 60)), std::string::npos) << off.output;
}

TEST_F(RecordReplay, ADesktopHostVideoIsShownAgainWhileItsAnswersComeFromTheFile) {
  // The demo asks for the free-coins video at about 4 s; at 6.5 s the desktop host's simulated video still plays.
  // A square screen is drawn with bands above and below the game: the replay draws them too.
  ProcessResult rec = RunGame("--headless --size 900x900 --host desktop --lang zh --autoplay --seconds 6.5 --prefs " + P("d.db") +
                              " --record " + P("d.jsonl") + " --screenshot " + P("d.png"));
  ASSERT_EQ(rec.status, 0) << rec.output;
  ASSERT_NE(rec.output.find("desktop host: simulated rewarded video"), std::string::npos) << rec.output;
  ProcessResult r = Replay(P("d.jsonl"), "--screenshot " + P("r.png"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("desktop host: simulated rewarded video"), std::string::npos) << r.output;
  EXPECT_TRUE(ReadText(P("d.png")) == ReadText(P("r.png"))) << "the video overlay is not the same: " << P("d.png");
}

TEST_F(RecordReplay, ABadRecordingIsRefusedWithOneLineNamingTheLine) {
  RecordDemo("good", "--seconds 8");
  const std::string goodFile = P("good.jsonl");
  const std::vector<std::string> good = Lines(ReadText(goodFile));
  ASSERT_GT(good.size(), 20u);
  size_t firstInput = 0;  // 0-based index of the first input line
  while (firstInput < good.size() && good[firstInput].find("\"t\":\"in\"") == std::string::npos) ++firstInput;
  ASSERT_LT(firstInput, good.size());
  auto edited = [&](size_t index, const std::string& from, const std::string& to) {
    std::vector<std::string> v = good;
    size_t at = v[index].find(from);
    EXPECT_NE(at, std::string::npos) << v[index];
    if (at != std::string::npos) v[index].replace(at, from.size(), to);
    return v;
  };
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // empty: the text below is the whole file
    std::string text;
    size_t line;  // 1-based line the message must name
    const char* says;
  };
  std::vector<std::string> noEnd(good.begin(), good.end() - 1);
  std::vector<std::string> extraKind = good;
  extraKind.insert(extraKind.begin() + static_cast<long>(firstInput), "{\"t\":\"jump\",\"f\":300}");
  // Cut in the middle of a line, as a full disk or a killed process leaves it.
  const size_t cutAt = good.size() / 2;
  std::string cut;
  for (size_t i = 0; i < cutAt; ++i) cut += good[i] + "\n";
  cut += good[cutAt].substr(0, good[cutAt].size() / 2);
  // An input line's frame set back to 1, before the frames of the lines above it (input starts at frame 1).
  auto frameOf = [](const std::string& l) { return std::stoll(l.substr(l.find("\"f\":") + 4)); };
  size_t late = firstInput + 1;
  while (late < good.size() && (good[late].find("\"t\":\"in\"") == std::string::npos || frameOf(good[late - 1]) < 2)) ++late;
  ASSERT_LT(late, good.size());
  std::vector<std::string> backwards = good;
  {
    std::string& l = backwards[late];
    size_t at = l.find("\"f\":") + 4;
    l = l.substr(0, at) + "1" + l.substr(l.find(',', at));
  }
  std::vector<Case> cases = {
      {"no end line", noEnd, "", good.size() - 1, "without its end line"},
      {"cut in a line", {}, cut, cutAt + 1, "not a complete JSON object"},
      {"a number edited into text", edited(firstInput, "\"x\":", "\"x\":\"left\",\"was\":"), "", firstInput + 1,
       "\"x\" must be a number"},
      {"an unknown kind of line", extraKind, "", firstInput + 1, "no line kind \"jump\""},
      {"frames out of order", backwards, "", late + 1, "comes after frame"},
      {"another game version", edited(0, "\"game\":\"", "\"game\":\"0.0.1-"), "", 1, "recorded by Hand Clinic"},
      {"another format", edited(0, "\"format\":1", "\"format\":2"), "", 1, "recording format 2"},
      {"not a recording", {}, "{\"operations\": {\"ADShowVideo\": \"fail\"}}\n", 1, "not a Hand Clinic recording"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = dir / "bad.jsonl";
    if (c.lines.empty()) {
      std::ofstream(file, std::ios::binary) << c.text;
    } else {
      WriteLines(file, c.lines);
    }
    ProcessResult r = Replay(file.string());
    EXPECT_EQ(r.status, 3) << r.output;
    std::string out = r.output;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    EXPECT_EQ(out.find('\n'), std::string::npos) << "one line, not: " << r.output;
    EXPECT_NE(out.find(file.string() + ":" + std::to_string(c.line) + ": "), std::string::npos) << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
  }
  ProcessResult missing = Replay(P("absent.jsonl"));
  EXPECT_EQ(missing.status, 3);
  EXPECT_NE(missing.output.find("absent.jsonl: cannot read the file"), std::string::npos) << missing.output;
  // Read, a recording takes many times its size: a huge one is refused before it is read (sparse here).
  std::ofstream(dir / "huge.jsonl", std::ios::binary) << good[0] << '\n';
  fs::resize_file(dir / "huge.jsonl", 65u << 20);
  ProcessResult huge = Replay(P("huge.jsonl"));
  EXPECT_EQ(huge.status, 3);
  EXPECT_NE(huge.output.find("huge.jsonl: the file is too large"), std::string::npos) << huge.output;

  // Edited so that the game goes another way: the demo's first tap moved off its button.
  std::vector<std::string> moved = good;
  for (size_t i = firstInput; i < firstInput + 2; ++i) {
    size_t x = moved[i].find("\"x\":");
    ASSERT_NE(x, std::string::npos);
    moved[i] = moved[i].substr(0, x) + "\"x\":3.0,\"y\":3.0}";
  }
  WriteLines(dir / "moved.jsonl", moved);
  ProcessResult r = Replay(P("moved.jsonl"));
  EXPECT_EQ(r.status, 3) << r.output;
  EXPECT_NE(r.output.find("error: --replay " + P("moved.jsonl") + ":"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("the game went another way"), std::string::npos) << r.output;

  // A state check edited: refused at that line and frame.
  std::vector<std::string> checked = good;
  size_t check = 0;
  while (check < checked.size() && checked[check].find("\"t\":\"check\"") == std::string::npos) ++check;
  ASSERT_LT(check, checked.size());
  size_t state = checked[check].find("\"state\":\"") + 9;
  checked[check].replace(state, 16, "0000000000000000");
  WriteLines(dir / "checked.jsonl", checked);
  r = Replay(P("checked.jsonl"));
  EXPECT_EQ(r.status, 3) << r.output;
  EXPECT_NE(r.output.find(P("checked.jsonl") + ":" + std::to_string(check + 1) +
                          ": at frame 60 the game's state"),
            std::string::npos)
      << r.output;
}

TEST_F(RecordReplay, AnInputScriptTapsPlayAndPatientOneIntoThePlayScene) {
  AcceptPrivacyPolicy(P("s.db"));
  // Bottom-left origin, y up: Play once the menu's start panel has gone, then the first patient's card on the level list.
  std::ofstream(dir / "script.jsonl") << "# main menu, then the level list\n"
                                         "{\"t\":\"tap\",\"f\":420,\"x\":640,\"y\":250}\n"
                                         "{\"t\":\"tap\",\"f\":480,\"x\":640,\"y\":390}\n";
  ProcessResult r = RunGame("--headless --frames 900 --input-script " + P("script.jsonl") + " --prefs " + P("s.db") +
                            " --log " + P("s.log"));
  ASSERT_EQ(r.status, 0) << r.output;
  std::string log = ReadText(P("s.log"));
  EXPECT_NE(log.find("scene loaded: GameScene"), std::string::npos) << log;
  EXPECT_EQ(std::get<int>(Rows(P("s.db")).at("TestBrawns")), 9) << "starting the level cost one brawn";

  struct Bad {
    const char* line;
    const char* says;
  };
  for (const Bad& b : {Bad{"{\"t\":\"tap\",\"f\":10,\"x\":5}", "\"y\" is missing"},
                       Bad{"{\"t\":\"key\",\"f\":10,\"key\":\"Hyper\"}", "no key named"},
                       Bad{"{\"t\":\"drag\",\"f\":10,\"from\":[1,2],\"to\":[3]}", "\"to\" must be [x, y]"},
                       Bad{"{\"t\":\"call\",\"f\":10,\"op\":\"ADShowVideo\"}", "no script line \"call\""},
                       Bad{"{\"t\":\"tap\",\"f\":10,\"x\":5,\"y\":6,\"hold\":3}", "unknown field \"hold\""}}) {
    SCOPED_TRACE(b.line);
    std::ofstream(dir / "bad.jsonl") << "{\"t\":\"tap\",\"f\":5,\"x\":1,\"y\":1}\n" << b.line << "\n";
    ProcessResult bad = RunGame("--headless --frames 5 --input-script " + P("bad.jsonl"));
    EXPECT_EQ(bad.status, 3) << bad.output;
    EXPECT_NE(bad.output.find(P("bad.jsonl") + ":2: "), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find(b.says), std::string::npos) << bad.output;
  }
  EXPECT_EQ(RunGame("--headless --frames 5 --input-script " + P("absent.jsonl")).status, 2);
}

// --- a window under Xvfb, played with a real mouse ---------------------------------

/// An X server of our own on a display number it picks itself.
class Xvfb {
 public:
  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    // Everything the child needs is made before fork: after it, only exec.
    std::string fd = std::to_string(fds[1]);
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    std::string number;
    char c;
    while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

bool OnPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

bool WaitFor(const fs::path& log, const std::string& text, std::chrono::seconds limit) {
  for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
    if (ReadText(log).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

TEST_F(RecordReplay, AGamePlayedWithAMouseInAWindowReplaysHeadlessToTheSameLastFrame) {
  // ./setup installs both: a machine without them is set up wrong, not a reason to pass quietly.
  ASSERT_TRUE(OnPath("Xvfb") && OnPath("xdotool")) << "needs Xvfb and xdotool (./setup installs them)";
  Xvfb x;
  ASSERT_TRUE(x.Start()) << "Xvfb did not start";
  AcceptPrivacyPolicy(P("w.db"));
  // The window draws in software, as the headless replay does, so their pixels can match byte for byte.
  // In the sanitizer build this process runs without the leak check: SDL's X11 backend leaves one-time
  // allocations of system libraries (libdbus's global state, which SDL deliberately does not shut down,
  // and a few of the X client libraries it loads and unloads), none of them ours. The replay keeps it.
  const std::string env = "env -u SDL_VIDEODRIVER DISPLAY=" + x.display() +
                          " SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ";
  const std::string cmd = "exec " + env + HC_HANDCLINIC_EXE + " --size 640x360 --prefs " + P("w.db") + " --log " +
                          P("w.log") + " --record " + P("w.jsonl") + " --screenshot " + P("w.png") + " > " +
                          P("w.out") + " 2>&1";
  pid_t game = fork();
  if (game == 0) {
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(game, 0);
  const std::string xdo = "DISPLAY=" + x.display() + " xdotool ";
  auto click = [&](int px, int py) {
    std::string cmd = xdo + "search --sync --name 'Hand Clinic' mousemove --window %1 " + std::to_string(px) + " " +
                      std::to_string(py) + " click 1 >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  };
  // Clicks are tried again while the screen is not yet listening (a slow machine opens panels late).
  auto clickUntil = [&](int px, int py, const std::string& logText) {
    for (int attempt = 0; attempt < 4; ++attempt) {
      click(px, py);
      if (WaitFor(dir / "w.log", logText, 5s)) return true;
    }
    return false;
  };
  EXPECT_TRUE(WaitFor(dir / "w.log", "删除面板 StartPanel", 60s)) << ReadText(P("w.log"));
  std::this_thread::sleep_for(1s);
  // Window pixels, top-left origin, at 640x360: Play, patient 1, the start disc, a drag of the first tool.
  EXPECT_TRUE(clickUntil(320, 235, "parame: 105")) << "the level list did not open";
  std::this_thread::sleep_for(1s);  // while it slides in
  EXPECT_TRUE(clickUntil(320, 165, "scene loaded: GameScene")) << "patient 1 did not start";
  std::this_thread::sleep_for(1500ms);
  click(500, 197);  // the play disc on the shelf starts the treatment
  std::this_thread::sleep_for(1s);
  std::string drag = xdo + "search --sync --name 'Hand Clinic' mousemove --window %1 215 300 mousedown 1 sleep 0.2 "
                           "mousemove --window %1 250 250 sleep 0.2 mousemove --window %1 290 190 sleep 0.2 "
                           "mousemove --window %1 305 165 sleep 1 mouseup 1 >/dev/null 2>&1";
  EXPECT_EQ(std::system(drag.c_str()), 0);
  std::this_thread::sleep_for(500ms);
  kill(game, SIGTERM);  // the run ends at the next frame: the end line and the last picture are written
  int status = -1;
  waitpid(game, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status << " " << ReadText(P("w.out"));

  std::string recording = ReadText(P("w.jsonl"));
  EXPECT_GE(Count(recording, "\"e\":\"mouse_down\""), 3) << "the clicks went through the live input path";
  EXPECT_EQ(Count(recording, "\"e\":\"finger_down\""), 0) << "a mouse makes no touches";
  EXPECT_GT(Count(recording, "\"t\":\"frame\""), 100) << "a window records its real frame times";

  ProcessResult r = Replay(P("w.jsonl"), "--prefs " + P("r.db") + " --log " + P("r.log") + " --screenshot " + P("r.png"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(ReadText(P("r.log")).find("scene loaded: GameScene"), std::string::npos);
  EXPECT_TRUE(ReadText(P("w.png")) == ReadText(P("r.png"))) << "the last frames differ: " << P("w.png");
  EXPECT_EQ(Rows(P("r.db")), Rows(P("w.db")));
  EXPECT_GT(Count(recording, "\"t\":\"check\""), 0);

  // And in a window again, at the recorded pace.
  ProcessResult again = RunGameWithEnv("--replay " + P("w.jsonl") + " --window --screenshot " + P("rw.png"),
                                       "-u SDL_VIDEODRIVER DISPLAY=" + x.display() +
                                           " SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_TRUE(ReadText(P("w.png")) == ReadText(P("rw.png"))) << "the window replay's last frame differs";
}

}  // namespace
}  // namespace hc::test
