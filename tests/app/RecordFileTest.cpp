// The recording file: what is written comes back exactly (any bytes, odd
// floats, every kind of input event), and files whose lines are out of the
// order a run writes them are refused with the line.
#include "app/RecordFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace hc::test {
namespace {

namespace fs = std::filesystem;
using rec::Line;
using T = eng::InputEvent::Type;

// Gives each test a path of its own process with no file there at the start, plus helpers to build
// headers, events and raw file text.
class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = (fs::temp_directory_path() / ("hc-recordfile-" + std::to_string(getpid()) + ".jsonl")).string();
    // A leftover from a run that crashed would matter: Writer::Open refuses to replace a file that
    // is no recording. Removing a file that does not exist is no error.
    fs::remove(file);
  }
  void TearDown() override { fs::remove(file); }

  // Values chosen to show loss on the way through the file: the seed is the largest 32-bit
  // unsigned number, the clock has a part below one second, and the offset is negative with a half
  // hour, -32400 - 1800 = -34200 seconds.
  static rec::Header SomeHeader(bool window) {
    rec::Header h;
    h.game = rec::GameVersion();
    h.language = "ChineseSimplified";
    h.dateLocale = "de_DE.UTF-8";
    h.dataFolder = "/home/kid/.local/share/HandClinic/HandClinic";
    h.seed = 0xFFFFFFFFu;
    h.clockMicros = 1'767'225'600'123'456LL;
    h.utcOffset = -9 * 3600 - 30 * 60;
    h.window = window;
    h.host = "desktop";
    h.scene = "StartScene";
    return h;
  }
  // Fields other than kind and frame keep their defaults. The round trip compares many of those as
  // well, so a reader that fills a field belonging to another kind is noticed.
  static Line Event(Line::Kind kind, long long frame) {
    Line l;
    l.kind = kind;
    l.frame = frame;
    return l;
  }
  // Replaces what the file held. Binary mode keeps the bytes as given, and the temporary stream
  // closes at the end of the statement, so the text can be read back at once.
  void WriteText(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

  std::string file;
};

TEST_F(RecordFileTest, WhatIsWrittenIsReadBackExactly) {
  // The length is given because the second byte is NUL, where a plain literal would be cut short.
  // The 0xff and the lone 0xc3 at the end make it invalid UTF-8.
  const std::string badUtf8("\xff\x00 k\xc3", 5);
  // Covers the three value types, string, float and int. NaN and infinity have no number form in
  // JSON, and 0.1f needs enough digits to come back as the same float.
  std::map<std::string, eng::SettingValue> profile = {
      {badUtf8, std::string("\x80value\n", 7)},
      {"NaN", std::numeric_limits<float>::quiet_NaN()},
      {"inf", -std::numeric_limits<float>::infinity()},
      {"tenth", 0.1f},
      {"min", std::numeric_limits<int>::min()},
      {"中文", std::string("奖励")},
  };
  std::vector<Line> events;
  // In a window recording a frame's time line must come before its other events, so this one is
  // first and the rest stay on frame 1.
  events.push_back(Event(Line::Kind::Frame, 1));
  events.back().dt = 0.0166666671;
  auto input = [&](T type, int id, eng::Vec2 at, float pressure, std::string key) {
    Line l = Event(Line::Kind::Input, 1);
    l.input.type = type;
    l.input.id = id;
    l.input.position = at;
    l.input.pressure = pressure;
    l.input.key = std::move(key);
    events.push_back(l);
  };
  // 719.99994f is the float just below 720, so printing it with six significant digits would turn
  // it into 720.
  input(T::FingerDown, 7, {0.1f, 719.99994f}, 0.25f, "");
  input(T::FingerMove, 7, {-3.5f, 1e-30f}, 1, "");
  input(T::FingerUp, 7, {0, 0}, 1, "");
  input(T::FingerCancel, 2, {5, 6}, 1, "");
  input(T::MouseMove, 0, {640, 360}, 1, "");
  input(T::MouseDown, 2, {}, 1, "");
  input(T::MouseUp, 1, {}, 1, "");
  input(T::MouseWheel, 0, {0, -1}, 1, "");
  input(T::KeyDown, 0, {}, 1, "left shift");
  input(T::KeyUp, 0, {}, 1, "escape");
  input(T::ReleaseAll, 0, {}, 1, "");
  events.push_back(Event(Line::Kind::Caps, 1));
  events.back().touch = false;
  // The message sits between a call and its result on the same frame. A result without its call,
  // or a call still open when the frame changes, would be refused on reading.
  events.push_back(Event(Line::Kind::Call, 1));
  events.back().operation = "ADShowVideo";
  events.back().argument = std::string("tag\0x", 5);
  events.push_back(Event(Line::Kind::Message, 1));
  events.back().receiver = "ClientIdeMessage";
  events.back().callback = "callImgArr";
  events.back().payload = badUtf8;
  events.push_back(Event(Line::Kind::Result, 1));
  events.back().ok = false;
  events.back().error = "失败";
  events.push_back(Event(Line::Kind::Check, 1));
  events.back().scene = "场景";
  // A state must be 16 hex digits or the reader refuses the line.
  events.back().state = "0123456789abcdef";
  events.push_back(Event(Line::Kind::End, 1));
  events.back().profile = rec::ProfileDigest(profile);

  rec::Writer w;
  ASSERT_EQ(w.Open(file), "");
  w.WriteHeader(SomeHeader(true), profile);
  for (auto& e : events) w.Write(e);
  ASSERT_TRUE(w.Close());

  std::string error;
  auto r = rec::ReadRecording(file, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->header.seed, 0xFFFFFFFFu);
  EXPECT_EQ(r->header.clockMicros, 1'767'225'600'123'456LL);
  EXPECT_EQ(r->header.utcOffset, -9 * 3600 - 30 * 60);
  EXPECT_EQ(r->header.language, "ChineseSimplified");
  EXPECT_EQ(r->header.dateLocale, "de_DE.UTF-8");
  EXPECT_EQ(r->header.dataFolder, "/home/kid/.local/share/HandClinic/HandClinic");
  ASSERT_EQ(r->profile.size(), profile.size());
  // NaN is unequal to itself, so this row needs isnan, and comparing the two maps as a whole would
  // fail even after a perfect round trip.
  EXPECT_TRUE(std::isnan(std::get<float>(r->profile.at("NaN"))));
  EXPECT_EQ(std::get<float>(r->profile.at("inf")), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(std::get<std::string>(r->profile.at(badUtf8)), std::string("\x80value\n", 7));
  EXPECT_EQ(r->profile.at("tenth"), profile.at("tenth"));
  EXPECT_EQ(r->profile.at("min"), profile.at("min"));
  // Both digests are taken over the whole profile, which includes the row with the Chinese key
  // that is not looked up above.
  EXPECT_EQ(rec::ProfileDigest(r->profile), rec::ProfileDigest(profile));
  // The header and the profile rows are kept apart from lines, so the events match index by index.
  // The assertion also guards the indexing below.
  ASSERT_EQ(r->lines.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(rec::Describe(events[i]));
    const Line &a = events[i], &b = r->lines[i];
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.frame, b.frame);
    // Floating-point fields are compared exactly, with no tolerance, because a replay needs the
    // same values and not close ones.
    EXPECT_EQ(a.dt, b.dt);
    EXPECT_EQ(a.input.type, b.input.type);
    EXPECT_EQ(a.input.id, b.input.id);
    EXPECT_EQ(a.input.position.x, b.input.position.x);
    EXPECT_EQ(a.input.position.y, b.input.position.y);
    EXPECT_EQ(a.input.pressure, b.input.pressure);
    EXPECT_EQ(a.input.key, b.input.key);
    EXPECT_EQ(a.touch, b.touch);
    EXPECT_EQ(a.operation, b.operation);
    EXPECT_EQ(a.argument, b.argument);
    EXPECT_EQ(a.ok, b.ok);
    EXPECT_EQ(a.error, b.error);
    EXPECT_EQ(a.payload, b.payload);
    EXPECT_EQ(a.scene, b.scene);
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(a.profile, b.profile);
  }
}

TEST_F(RecordFileTest, LinesOutOfTheOrderARunWritesAreRefusedWithTheLine) {
  const std::string head =
      R"({"t":"header","format":1,"game":")" + std::string(rec::GameVersion()) +
      R"(","width":640,"height":360,"dpi":96,"language":"English","seed":1,"clock":0,"utcOffset":0,"window":false,"host":"scripted","scene":"StartScene"})"
      "\n";
  // The 14 characters replaced are exactly "window":false with its quotes.
  const std::string windowHead = [&] {
    std::string h = head;
    h.replace(h.find("\"window\":false"), 14, "\"window\":true");
    return h;
  }();
  struct Case {
    const char* name;
    std::string text;
    int line;
    const char* says;
  };
  std::vector<Case> cases = {
      {"a row among the events", head + "{\"t\":\"caps\",\"f\":1,\"touch\":true,\"mouse\":true}\n{\"t\":\"row\",\"key\":\"a\",\"int\":1}\n", 3, "profile row after the first event"},
      {"a key given twice", head + "{\"t\":\"row\",\"key\":\"a\",\"int\":1}\n{\"t\":\"row\",\"key\":\"a\",\"string\":\"b\"}\n", 3, "given twice"},
      {"a result without its call", head + "{\"t\":\"result\",\"f\":1,\"ok\":true}\n", 2, "without its call"},
      {"a call left open at the end", head + "{\"t\":\"call\",\"f\":1,\"op\":\"x\"}\n{\"t\":\"end\",\"frames\":1,\"profile\":\"\"}\n", 3, "inside the host call of line 2"},
      {"a call across frames", head + "{\"t\":\"call\",\"f\":1,\"op\":\"x\"}\n{\"t\":\"result\",\"f\":2,\"ok\":true}\n", 3, "inside the host call"},
      {"a frame time in a headless recording", head + "{\"t\":\"frame\",\"f\":1,\"dt\":0.01}\n", 2, "fixed frame times"},
      {"a window frame without its time", windowHead + "{\"t\":\"frame\",\"f\":1,\"dt\":0.01}\n{\"t\":\"in\",\"f\":2,\"e\":\"mouse_move\"}\n", 3, "before that frame's time line"},
      {"a skipped frame time", windowHead + "{\"t\":\"frame\",\"f\":1,\"dt\":0.01}\n{\"t\":\"frame\",\"f\":3,\"dt\":0.01}\n", 3, "follows that of frame 1"},
      {"a frame time too long", windowHead + "{\"t\":\"frame\",\"f\":1,\"dt\":5}\n", 2, "\"dt\" must be a number"},
      {"end frames short of the events", head + "{\"t\":\"in\",\"f\":9,\"e\":\"mouse_move\"}\n{\"t\":\"end\",\"frames\":3,\"profile\":\"\"}\n", 3, "before the last event's frame"},
      {"a line after the end", head + "{\"t\":\"end\",\"frames\":0,\"profile\":\"\"}\n{\"t\":\"in\",\"f\":1,\"e\":\"mouse_move\"}\n", 3, "after the end line"},
      {"two headers", head + head, 2, "second header"},
      {"a finger on a button field", head + "{\"t\":\"in\",\"f\":1,\"e\":\"finger_down\",\"button\":1}\n", 2, "unknown field \"button\""},
      {"a check whose digest is no digest", head + "{\"t\":\"check\",\"f\":60,\"scene\":\"MenuScene\",\"state\":\"12ab\"}\n", 2, "\"state\" must be 16 hex digits"},
      {"an empty file", "", 1, "not a Hand Clinic recording"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(c.text);
    // Fresh for each case, so a message from the case before cannot satisfy the checks.
    std::string error;
    EXPECT_FALSE(rec::ReadRecording(file, error));
    EXPECT_NE(error.find(file + ":" + std::to_string(c.line) + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST_F(RecordFileTest, RecordingNeverReplacesAFileThatIsNoRecording) {
  WriteText("my notes\n");
  rec::Writer w;
  // Open returns the reason for a refusal, or an empty string on success.
  EXPECT_NE(w.Open(file).find("not a recording"), std::string::npos);
  std::ifstream in(file);
  std::string kept;
  std::getline(in, kept);
  // Shows that the refused Open did not empty the file before looking at what it held.
  EXPECT_EQ(kept, "my notes");

  // The newline is a separate ordinary literal because inside the raw string it would stay a
  // backslash and an n. This short header lacks most fields, yet is enough for Open to treat the
  // file as a recording.
  WriteText(R"({"t":"header","format":1})" "\n");
  EXPECT_EQ(w.Open(file), "") << "an older recording may be replaced";
  EXPECT_TRUE(w.Close());
}

TEST_F(RecordFileTest, AScriptThatWouldFillTheMemoryIsRefusedAtTheLineThatOverflows) {
  std::string script;
  for (int i = 0; i < 12; ++i) script += R"({"t":"drag","f":1,"from":[0,0],"to":[9,9],"frames":100000})" "\n";
  std::string error;
  // The script is parsed from memory, and "s.jsonl" only serves as the name in messages.
  EXPECT_FALSE(rec::ParseInputScript(script, "s.jsonl", error));
  EXPECT_NE(error.find("s.jsonl:10: drag: the script makes more than 1000000 input events"), std::string::npos) << error;
  // All twelve lines have the same length, so dividing by 12 is exact and the cut falls right
  // after the ninth newline.
  script.resize(script.size() / 12 * 9);  // nine such drags are a long script, not a bad one
  ASSERT_TRUE(rec::ParseInputScript(script, "s.jsonl", error)) << error;
}

}  // namespace
}  // namespace hc::test
