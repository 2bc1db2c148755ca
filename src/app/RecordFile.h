#pragma once
// RecordFile: the recording format of --record / --replay and the input
// script of --input-script (JSON lines, one event a line; described with
// examples in app/recording.md). Reading checks every line before a replay
// starts, so a bad file is refused with the number of its first bad line.
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/storage/Settings.h"

namespace hc::rec {

/// Version of the line format; a file of another format is refused.
constexpr int kFormat = 1;
/// Largest file read: about two hours of a window with the mouse always moving.
/// Read, each line takes some 13 times its bytes (about 850 MB at this size).
constexpr std::uintmax_t kMaxFileBytes = 64ull << 20;

/// The game version that writes and accepts recordings.
const char* GameVersion();

/// `path` moved from under folder `from` to under `to`; unchanged when it is not under `from` (or either is "").
std::string MovedPath(const std::string& path, const std::string& from, const std::string& to);

/// What makes a run what it is, apart from its events (the first line).
struct Header {
  std::string game;  // GameVersion() of the recording run
  int width = 1280, height = 720;
  float dpi = 96;
  std::string language;  // eng::SystemLanguage by name
  std::string dateLocale;  // the locale old sign-in dates were read with (LC_TIME and the like)
  std::string dataFolder;  // the game's own folder (a shared picture is written there); "" when none
  uint32_t seed = 1;
  int64_t clockMicros = 0;  // the profile's clock at the start: microseconds since 1970 UTC
  int utcOffset = 0;        // seconds east of UTC of the local time then
  bool window = false;      // real frame times (one "frame" line each), else fixed 1/60 s
  bool drawEveryFrame = false;
  std::string host;   // the live host the answers came from ("desktop", "scripted", "android")
  std::string scene;  // first scene
  int level = 0;      // --level, 0 when none
  bool autoplay = false;
};

/// One event line.
struct Line {
  enum class Kind { Frame, Input, Caps, Call, Result, Message, Check, End };
  Kind kind = Kind::Input;
  int number = 0;  // line number in the file (1-based)
  long long frame = 0;
  double dt = 0;            // Frame
  eng::InputEvent input;    // Input
  bool touch = true, mouse = true;  // Caps: the source's touchSupported / mousePresent
  std::string operation, argument;  // Call
  bool ok = true;           // Result
  std::string error;        // Result
  std::string receiver, callback, payload;  // Message
  std::string scene, state;  // Check: the active scene and StateDigest at the end of the frame
  std::string profile;      // End: digest of the profile at the end (ProfileDigest)
};

struct Recording {
  Header header;
  std::map<std::string, eng::SettingValue> profile;  // the starting profile's rows
  std::vector<Line> lines;                          // events, then the end line
  const Line& end() const { return lines.back(); }
};

/// Reads and checks a recording; null with "FILE:LINE: reason" (or "FILE: reason") in `error`.
std::optional<Recording> ReadRecording(const std::string& file, std::string& error);
/// Reads a hand-written input script (input lines, taps, drags, keys) into
/// input lines ordered by frame; null with "FILE:LINE: reason" in `error`.
std::optional<std::vector<Line>> ReadInputScript(const std::string& file, std::string& error);
/// The same two from text already read; `file` names it in messages.
std::optional<Recording> ParseRecording(const std::string& text, const std::string& file, std::string& error);
std::optional<std::vector<Line>> ParseInputScript(const std::string& text, const std::string& file, std::string& error);

/// Why a recording cannot be written at `file` ("" when it can): it must be
/// writable, and an existing file is replaced only when empty or a recording.
std::string CheckRecordTarget(const std::string& file);
/// Why `file` cannot be read as a recording or script ("" when it is a regular file).
std::string CheckReadable(const std::string& file);

/// A short description of a line for messages ("host call \"X\" at frame 12").
std::string Describe(const Line& line);
/// A digest of profile rows (keys, types and values), as hex text.
std::string ProfileDigest(const std::map<std::string, eng::SettingValue>& rows);

/// Writes a recording line by line.
class Writer {
 public:
  /// Opens `file` for writing (CheckRecordTarget first). "" when open, else the reason.
  std::string Open(const std::string& file);
  void WriteHeader(const Header& header, const std::map<std::string, eng::SettingValue>& profile);
  void Write(const Line& line);
  /// Writes any end line and closes; false when something could not be written.
  bool Close();
  bool good() const { return out_.good(); }
  void Flush() { out_.flush(); }

 private:
  std::ofstream out_;
};

}  // namespace hc::rec
