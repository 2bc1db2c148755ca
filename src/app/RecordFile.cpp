// Recording format: reading, checking and writing.
//
// Sections: text fields · field reader · input events · reading lines ·
// recordings · input scripts · descriptions and digest · writer.
#include "app/RecordFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/FileCheck.h"

#ifndef HC_GAME_VERSION
// Used when the build sets no version. Recordings are matched by this text, so builds that both
// fall back to it accept each other's files.
#define HC_GAME_VERSION "0"
#endif

namespace hc::rec {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using T = eng::InputEvent::Type;

// Far below the limit of a long long, so a script can add its longest hold or drag to the highest
// frame without overflow.
constexpr long long kMaxFrame = 1'000'000'000'000LL;
constexpr double kMaxCoordinate = 1e7;
constexpr double kMaxFrameTime = 0.1;  // the game loop never steps more at once
constexpr int kMaxFinger = 1'000'000;
constexpr int kMaxScriptFrames = 100'000;  // length of one tap, drag or key press
constexpr size_t kMaxScriptEvents = 1'000'000;  // all of a script's events (each takes some 300 bytes)

// --- text fields ---------------------------------------------------------------
// JSON strings hold UTF-8 only, but host payloads and settings keys may hold any
// bytes. Such a text is written under NAME + "Bytes" with one character (U+0000
// to U+00FF) per byte, so every byte comes back exactly.

bool IsUtf8(const std::string& s) {
  // Walks the text one character at a time. The lead byte gives the number of following bytes, and
  // `cp` gathers the code point for the range checks. An empty text passes.
  size_t i = 0, n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t more;
    uint32_t cp;
    // C0 and C1 are left out because they could only start a two-byte form of a character that
    // fits in one byte. Bytes 80 to BF cannot start a character and end in the last branch.
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // The last following byte sits at i + more and must lie inside the text. For the two bytes E2
    // 82, more is 2 and 0 + 2 >= 2, so the cut character is refused.
    if (i + more >= n) return false;
    for (size_t k = 1; k <= more; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: E2 82 AC grows from 0x02 over 0x82 to 0x20AC.
      cp = (cp << 6) | (d & 0x3F);
    }
    // Refuses forms longer than needed, the surrogates D800 to DFFF and values past U+10FFFF.
    // Two-byte forms need no test here, as the lowest lead byte C2 already gives at least 0x80.
    // The JSON library throws on invalid UTF-8 when it writes, so this check must not be looser
    // than its own.
    if ((more == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += more + 1;
  }
  return true;
}

// Writes exactly one of the two names; Fields::Text accepts either and refuses a line that has
// both.
void PutText(OrderedJson& j, const char* name, const std::string& s) {
  if (IsUtf8(s)) {
    j[name] = s;
    return;
  }
  std::string wide;
  for (unsigned char c : s) {
    if (c < 0x80) {
      wide += static_cast<char>(c);
    } else {
      // A byte from 80 to FF becomes the two-byte UTF-8 form of the character with that number. E9
      // gives C0 | 3 = C3 and 80 | 29 = A9; Narrow turns the pair back into E9.
      wide += static_cast<char>(0xC0 | (c >> 6));
      wide += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  j[std::string(name) + "Bytes"] = wide;
}

// --- field reader ----------------------------------------------------------------
// Reads the fields of one line; the first problem is kept with its line number.
// Fields that no reader asked for are refused, so an edited name is caught.

class Fields {
 public:
  // Keeps a reference to the JSON object, which must outlive the reader. The getters do not stop
  // at a bad field: they note the problem and return a usable value, so a caller can read many
  // fields and ask failed() once before trusting them.
  Fields(const Json& j, int line) : j_(j), line_(line) {}
  int line() const { return line_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  void Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
  }
  // Does not count as reading: a field that was only asked about here is still refused by Finish.
  bool Has(const char* name) const { return j_.contains(name); }

  long long Int(const char* name, long long min, long long max, std::optional<long long> def = std::nullopt) {
    // A field without a default is required. If it is missing, the problem is noted and the lower
    // bound is returned.
    const Json* v = Take(name, !def);
    if (!v) return def.value_or(min);
    bool inRange = false;
    long long value = 0;
    // The parser stores whole numbers without a minus sign as unsigned. They are compared as
    // unsigned first, because a value such as 18446744073709551615 would turn negative in a long
    // long and give a misleading result.
    if (v->is_number_unsigned()) {
      unsigned long long u = v->get<unsigned long long>();
      inRange = u <= static_cast<unsigned long long>(max);
      value = inRange ? static_cast<long long>(u) : 0;
      inRange = inRange && value >= min;
    } else if (v->is_number_integer()) {
      value = v->get<long long>();
      inRange = value >= min && value <= max;
    }
    if (!inRange) {
      Fail(std::string("\"") + name + "\" must be a whole number from " + std::to_string(min) + " to " +
           std::to_string(max));
      return def.value_or(min);
    }
    return value;
  }
  double Number(const char* name, double min, double max, std::optional<double> def = std::nullopt) {
    const Json* v = Take(name, !def);
    if (!v) return def.value_or(min);
    // Whole numbers are accepted here too, so 3 and 3.0 read the same.
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < min || v->get<double>() > max) {
      Fail(std::string("\"") + name + "\" must be a number from " + Short(min) + " to " + Short(max));
      return def.value_or(min);
    }
    return v->get<double>();
  }
  bool Bool(const char* name, std::optional<bool> def = std::nullopt) {
    const Json* v = Take(name, !def);
    if (!v) return def.value_or(false);
    if (!v->is_boolean()) {
      Fail(std::string("\"") + name + "\" must be true or false");
      return def.value_or(false);
    }
    return v->get<bool>();
  }
  /// A text field, also in its NAME + "Bytes" form.
  std::string Text(const char* name, std::optional<std::string> def = std::nullopt) {
    std::string bytesName = std::string(name) + "Bytes";
    // The byte form is looked for first. Its presence is already known, so Take cannot return null
    // here.
    if (j_.contains(bytesName)) {
      const Json* v = Take(bytesName.c_str(), true);
      std::string out;
      if (!v->is_string() || !Narrow(v->get_ref<const std::string&>(), out))
        Fail("\"" + bytesName + "\" must be a text of characters U+0000 to U+00FF");
      if (j_.contains(name)) Fail(std::string("give \"") + name + "\" or \"" + bytesName + "\", not both");
      return out;
    }
    const Json* v = Take(name, !def);
    if (!v) return def.value_or("");
    if (!v->is_string()) {
      Fail(std::string("\"") + name + "\" must be a text");
      return def.value_or("");
    }
    return v->get<std::string>();
  }
  // For fields with more than one allowed type or a list; the caller checks the type. Null means
  // that the field is absent.
  const Json* Raw(const char* name, bool required) { return Take(name, required); }
  /// Call last: refuses fields nobody read.
  void Finish() {
    for (auto& [k, v] : j_.items())
      if (!seen_.count(k)) {
        Fail("unknown field " + eng::Log::Quote(k, 40));
        return;
      }
  }

 private:
  const Json* Take(const std::string& name, bool required) {
    // The name is marked even if the field is absent or of the wrong type, so Finish complains
    // only about names that no getter knows.
    seen_.insert(name);
    auto it = j_.find(name);
    if (it == j_.end()) {
      if (required) Fail("\"" + name + "\" is missing");
      return nullptr;
    }
    return &*it;
  }
  // Undoes the widening in PutText. Only characters up to U+00FF can stand for one byte, so any
  // lead byte other than C2 and C3 fails.
  static bool Narrow(const std::string& wide, std::string& out) {
    for (size_t i = 0; i < wide.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(wide[i]);
      if (c < 0x80) {
        out += static_cast<char>(c);
      } else if ((c == 0xC2 || c == 0xC3) && i + 1 < wide.size()) {
        // The two low bits of the lead byte become the top of the result: C3 A9 gives (3 << 6) |
        // 29 = E9.
        out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(wide[++i]) & 0x3F));
      } else {
        return false;
      }
    }
    return true;
  }
  static std::string Short(double v) {
    // Stream output keeps bounds short in messages: 1e7 prints as 1e+07, where std::to_string
    // would give 10000000.000000.
    std::ostringstream s;
    s << v;
    return s.str();
  }
  const Json& j_;
  int line_;
  std::set<std::string> seen_;
  std::string error_;
};

// --- input events --------------------------------------------------------------------

struct EventName {
  T type;
  const char* name;
};
// Used in both directions, by EventNameOf for writing and by ReadEvent for reading. The names are
// part of the file format, so changing one makes existing recordings and scripts unreadable.
constexpr EventName kEvents[] = {
    {T::FingerDown, "finger_down"}, {T::FingerMove, "finger_move"}, {T::FingerUp, "finger_up"},
    {T::FingerCancel, "finger_cancel"}, {T::MouseMove, "mouse_move"}, {T::MouseDown, "mouse_down"},
    {T::MouseUp, "mouse_up"}, {T::MouseWheel, "wheel"}, {T::KeyDown, "key_down"},
    {T::KeyUp, "key_up"}, {T::ReleaseAll, "release_all"},
};

const char* EventNameOf(T type) {
  for (auto& e : kEvents)
    if (e.type == type) return e.name;
  // Reached by a type that is not in the table. ReadEvent would refuse this name, so a new event
  // type needs its entry above before it can be recorded.
  return "?";
}

bool IsButton(T t) { return t == T::MouseDown || t == T::MouseUp; }
bool IsKey(T t) { return t == T::KeyDown || t == T::KeyUp; }

// Only fields that differ from their defaults are written; reading puts the defaults back.
void PutEvent(OrderedJson& j, const eng::InputEvent& e) {
  j["e"] = EventNameOf(e.type);
  // Mouse button events keep their number in the same member as a finger's id, but under a name of
  // their own in the file. ReadEvent makes the same choice, so both must change together.
  if (e.id != 0) j[IsButton(e.type) ? "button" : "id"] = e.id;
  // If either coordinate is set, both are written, because the reader asks for both as soon as it
  // finds one. A point at (0, 5) is thus stored with its zero.
  if (e.position.x != 0 || e.position.y != 0) {
    j["x"] = e.position.x;
    j["y"] = e.position.y;
  }
  if (e.pressure != 1) j["p"] = e.pressure;
  if (!e.key.empty()) j["key"] = e.key;
}

eng::InputEvent ReadEvent(Fields& f) {
  eng::InputEvent e;
  std::string name = f.Text("e");
  const EventName* found = nullptr;
  for (auto& ev : kEvents)
    if (name == ev.name) found = &ev;
  // A missing "e" has already been noted by Text, so this message is only for a name that is not
  // in the table.
  if (!found) {
    if (!f.failed()) f.Fail("\"e\": no input event named " + eng::Log::Quote(name, 40));
    return e;
  }
  e.type = found->type;
  e.id = IsButton(e.type) ? static_cast<int>(f.Int("button", 0, 2, 0))
                          : static_cast<int>(f.Int("id", -kMaxFinger, kMaxFinger, 0));
  if (f.Has("x") || f.Has("y")) {
    e.position.x = static_cast<float>(f.Number("x", -kMaxCoordinate, kMaxCoordinate));
    e.position.y = static_cast<float>(f.Number("y", -kMaxCoordinate, kMaxCoordinate));
  }
  // The default of 1 matches the value that PutEvent leaves out.
  e.pressure = static_cast<float>(f.Number("p", 0, 1000, 1.0));
  // "key" is read only for key events; on another event it stays unread and Finish refuses the
  // line.
  if (IsKey(e.type)) {
    e.key = f.Text("key");
    // The name must already be in its normalized spelling. Another spelling is refused, not
    // corrected, so a key has a single name in files.
    if (!f.failed() && (e.key.empty() || eng::Input::NormalizeKeyName(e.key) != e.key))
      f.Fail("\"key\": no key named " + eng::Log::Quote(e.key, 40) + " (names as in \"left shift\", \"escape\")");
  }
  return e;
}

// --- reading lines ---------------------------------------------------------------------

struct RawLine {
  int number;
  Json json;
};

std::optional<std::string> ReadText(const std::string& file, std::string& error) {
  std::string why;
  std::optional<std::string> text = eng::Resources::ReadFile(file, kMaxFileBytes, why);
  // Reasons that start with "is " continue the sentence "the file is ..."; other reasons are put
  // in brackets after a general message.
  if (!text) error = file + (why.rfind("is ", 0) == 0 ? ": the file " + why : ": cannot read the file (" + why + ")");
  return text;
}

// Walks the text's JSON objects one line at a time, so a large file is never
// held parsed whole; blank lines and lines starting with '#' are skipped.
class LineReader {
 public:
  // Holds references to both texts, so the caller must keep them alive as long as the reader.
  LineReader(const std::string& text, const std::string& file) : text_(text), file_(file) {}
  /// The next object; null at the end, or at a line that is not one (`error` says so).
  const RawLine* Next() {
    while (at_ < text_.size()) {
      size_t end = text_.find('\n', at_);
      bool lastWithoutBreak = end == std::string::npos;
      if (lastWithoutBreak) end = text_.size();
      std::string_view line(text_.data() + at_, end - at_);
      // Steps over the line break. After a last line without one, this lies past the end and the
      // loop stops at the next call.
      at_ = end + 1;
      ++number_;
      // Accepts files with Windows line ends, where each line still carries its carriage return.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      size_t first = line.find_first_not_of(" \t");
      if (first == std::string_view::npos || line[first] == '#') continue;
      current_.number = number_;
      // Parsed with exceptions off: broken text gives a discarded value, which the next test turns
      // into an error message.
      current_.json = Json::parse(line, nullptr, false);
      if (current_.json.is_discarded() || !current_.json.is_object()) {
        error_ = file_ + ":" + std::to_string(number_) + ": not a complete JSON object" +
                 (lastWithoutBreak ? " (the file may have been cut short)" : "");
        return nullptr;
      }
      // Points to a member that the next call overwrites. The loops below therefore finish with a
      // line, and with the Fields that refer to it, before they ask for another.
      return &current_;
    }
    return nullptr;
  }
  const std::string& error() const { return error_; }
  /// The number of the last line read.
  int lastLine() const { return number_; }

 private:
  const std::string& text_;
  const std::string& file_;
  size_t at_ = 0;
  int number_ = 0;
  RawLine current_;
  std::string error_;
};

std::string KindOf(const Json& j) {
  // A missing or non-text "t" gives an empty kind, for which the parsers have a message of their
  // own.
  auto it = j.find("t");
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// --- recordings -----------------------------------------------------------------------------

const char* const kLanguages[] = {"English", "Chinese", "ChineseSimplified", "ChineseTraditional", "Other"};

bool ReadHeader(Fields& f, Header& h) {
  // The kind is already known; reading it here only marks the field as used, so that Finish does
  // not refuse it.
  f.Text("t");
  // Version first: a file of another version may differ in every other field.
  long long format = f.Int("format", 0, std::numeric_limits<int>::max());
  // Stops before looking at any other field, so a file of another format gets the message about
  // its format and not one about a strange field.
  if (f.failed()) return false;
  if (format != kFormat) {
    f.Fail("recording format " + std::to_string(format) + "; this game reads format " + std::to_string(kFormat));
    return false;
  }
  h.game = f.Text("game");
  // The version must match exactly, and it is tested before the remaining fields for the same
  // reason as the format.
  if (!f.failed() && h.game != GameVersion()) {
    f.Fail("recorded by Hand Clinic " + eng::Log::Quote(h.game, 40) + "; this is Hand Clinic " + GameVersion() +
           ", which replays only its own recordings");
    return false;
  }
  h.width = static_cast<int>(f.Int("width", 16, 8192));
  h.height = static_cast<int>(f.Int("height", 16, 8192));
  h.dpi = static_cast<float>(f.Number("dpi", 1, 10000));
  h.language = f.Text("language");
  if (!f.failed() && std::find(std::begin(kLanguages), std::end(kLanguages), h.language) == std::end(kLanguages))
    f.Fail("\"language\": no language named " + eng::Log::Quote(h.language, 40));
  h.dateLocale = f.Text("dateLocale", "");
  h.dataFolder = f.Text("dataFolder", "");
  // Read as a wide integer with a limit of 0xFFFFFFFF, so the full range of the unsigned 32-bit
  // seed passes; an int would hold only half of it.
  h.seed = static_cast<uint32_t>(f.Int("seed", 0, 0xFFFFFFFFLL));
  h.clockMicros = f.Int("clock", 0, std::numeric_limits<int64_t>::max() / 2);
  // Seconds, up to 16 hours either way, which is -57600 to 57600.
  h.utcOffset = static_cast<int>(f.Int("utcOffset", -16 * 3600, 16 * 3600));
  h.window = f.Bool("window");
  h.drawEveryFrame = f.Bool("drawEveryFrame", false);
  h.host = f.Text("host");
  if (!f.failed() && h.host.empty()) f.Fail("\"host\" is empty");
  h.scene = f.Text("scene");
  if (!f.failed() && h.scene.empty()) f.Fail("\"scene\" is empty");
  // This field and "autoplay" may be left out; their defaults are then used.
  h.level = static_cast<int>(f.Int("level", 0, 7, 0));
  h.autoplay = f.Bool("autoplay", false);
  f.Finish();
  return !f.failed();
}

void ReadRow(Fields& f, std::map<std::string, eng::SettingValue>& rows) {
  f.Text("t");
  std::string key = f.Text("key");
  // Adds up which kinds are present: a row with "int" and "string" gives 2 and is refused, as is
  // one with none. The byte form counts as the same kind as "string".
  int kinds = f.Has("int") + f.Has("float") + (f.Has("string") || f.Has("stringBytes"));
  if (!f.failed() && kinds != 1) f.Fail("a row holds exactly one of \"int\", \"float\" and \"string\"");
  eng::SettingValue value;
  // These branches also run after a problem was noted. That does no harm, as the value is dropped
  // before it reaches `rows`.
  if (f.Has("int")) {
    value = static_cast<int>(f.Int("int", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  } else if (f.Has("float")) {
    // Values JSON has no number for are written as text.
    const Json* v = f.Raw("float", true);
    if (v->is_string()) {
      const std::string& s = v->get_ref<const std::string&>();
      constexpr float inf = std::numeric_limits<float>::infinity();
      if (s == "nan") {
        value = std::numeric_limits<float>::quiet_NaN();
      } else if (s == "inf" || s == "-inf") {
        value = s == "inf" ? inf : -inf;
      } else {
        f.Fail("\"float\" must be a number, \"nan\", \"inf\" or \"-inf\"");
      }
    } else {
      // A float widens to a double without loss, so a number written by WriteHeader comes back as
      // the same float.
      value = static_cast<float>(f.Number("float", -std::numeric_limits<float>::max(), std::numeric_limits<float>::max()));
    }
  } else {
    value = f.Text("string");
  }
  f.Finish();
  if (f.failed()) return;
  // emplace leaves an existing row as it was and reports false. Keys are compared after decoding,
  // so the plain and the byte form of one key count as the same.
  if (!rows.emplace(key, std::move(value)).second) f.Fail("key " + eng::Log::Quote(key, 40) + " is given twice");
}

// One event line of a recording (not the header, a row or a script shorthand).
bool ReadEventLine(Fields& f, const std::string& kind, Line& line) {
  f.Text("t");
  line.number = f.line();
  // Handled first because the end line has no "f": its "frames" count takes the place of the frame
  // number.
  if (kind == "end") {
    line.kind = Line::Kind::End;
    line.frame = f.Int("frames", 0, kMaxFrame);
    line.profile = f.Text("profile");
    f.Finish();
    return !f.failed();
  }
  line.frame = f.Int("f", 0, kMaxFrame);
  if (kind == "frame") {
    line.kind = Line::Kind::Frame;
    // A frame time above the game loop's own limit cannot come from a real run, so it is refused.
    line.dt = f.Number("dt", 0, kMaxFrameTime);
  } else if (kind == "in") {
    line.kind = Line::Kind::Input;
    line.input = ReadEvent(f);
  } else if (kind == "caps") {
    line.kind = Line::Kind::Caps;
    line.touch = f.Bool("touch");
    line.mouse = f.Bool("mouse");
  } else if (kind == "call") {
    line.kind = Line::Kind::Call;
    // Required fields have no default here. Those with an empty default are the ones Writer::Write
    // leaves out when they are empty.
    line.operation = f.Text("op");
    line.argument = f.Text("arg", "");
  } else if (kind == "result") {
    line.kind = Line::Kind::Result;
    line.ok = f.Bool("ok");
    line.error = f.Text("error", "");
  } else if (kind == "msg") {
    line.kind = Line::Kind::Message;
    line.receiver = f.Text("to");
    line.callback = f.Text("cb");
    line.payload = f.Text("payload", "");
  } else if (kind == "check") {
    line.kind = Line::Kind::Check;
    line.scene = f.Text("scene");
    line.state = f.Text("state");
    // Exactly 16 characters, and lower case only: "ABC..." is refused like any other letter
    // outside a to f.
    if (!f.failed() && (line.state.size() != 16 || line.state.find_first_not_of("0123456789abcdef") != std::string::npos))
      f.Fail("\"state\" must be 16 hex digits");
  } else {
    f.Fail("no line kind " + eng::Log::Quote(kind, 40));
  }
  f.Finish();
  // Checked after Finish, once it is certain that the frame number was read properly.
  if (!f.failed() && line.kind == Line::Kind::Input && line.frame < 1) f.Fail("input comes at frame 1 or later");
  return !f.failed();
}

// The order a recording run writes its lines in; anything else is an edited file.
class OrderCheck {
 public:
  explicit OrderCheck(bool window) : window_(window) {}
  // Takes the lines in file order and keeps what it has seen; an empty answer means the line fits.
  // After a complaint the object should not be used further, as its state may already include the
  // bad line.
  std::string Check(const Line& l) {
    if (l.kind == Line::Kind::End) {
      // A call still open at the end has no result line, so a replay could not answer it.
      if (!calls_.empty()) return "the recording ends inside the host call of line " + std::to_string(calls_.back().number);
      if (l.frame < last_) return "\"frames\" " + std::to_string(l.frame) + " is before the last event's frame " + std::to_string(last_);
      // With a window each frame has its own time line, so the last one timed must be the final
      // frame.
      if (window_ && l.frame != timed_) return "\"frames\" " + std::to_string(l.frame) + " but the recording timed " + std::to_string(timed_) + " frames";
      return {};
    }
    if (l.frame < last_) return "frame " + std::to_string(l.frame) + " comes after frame " + std::to_string(last_);
    // Everything between a call and its result belongs to the call's frame. Calls may be nested,
    // and the innermost open one is compared.
    if (!calls_.empty() && l.frame != calls_.back().frame)
      return "frame " + std::to_string(l.frame) + " begins inside the host call of line " + std::to_string(calls_.back().number);
    last_ = l.frame;
    if (l.kind == Line::Kind::Frame) {
      if (!window_) return "a frame time in a recording with fixed frame times (\"window\": false)";
      // Frame times count up from 1 without a gap: after the time of frame 4 only that of frame 5
      // is accepted.
      if (l.frame != timed_ + 1) return "the time of frame " + std::to_string(l.frame) + " follows that of frame " + std::to_string(timed_);
      timed_ = l.frame;
      return {};
    }
    // A frame's time line comes before its events. With frame 4 timed last, an event at frame 5 is
    // refused, while one at frame 0 needs no time line at all.
    if (window_ && l.frame > timed_) return "an event at frame " + std::to_string(l.frame) + " before that frame's time line";
    if (l.kind == Line::Kind::Call) calls_.push_back(l);
    if (l.kind == Line::Kind::Result) {
      if (calls_.empty()) return "a host call result without its call";
      // A result closes the most recent open call, so nested calls end in reverse order.
      calls_.pop_back();
    }
    return {};
  }

 private:
  bool window_;
  long long last_ = 0, timed_ = 0;
  std::vector<Line> calls_;
};

std::string At(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

}  // namespace

const char* GameVersion() { return HC_GAME_VERSION; }

std::optional<Recording> ReadRecording(const std::string& file, std::string& error) {
  std::optional<std::string> text = ReadText(file, error);
  if (!text) return std::nullopt;
  return ParseRecording(*text, file, error);
}

std::optional<Recording> ParseRecording(const std::string& text, const std::string& file, std::string& error) {
  // The checks run line by line and the first problem ends the parse, with the file name and line
  // in `error`. A recording is returned only if every line was accepted.
  LineReader lines(text, file);
  const RawLine* first = lines.Next();
  // Next returns null both for a bad line and at the end of the text; only the error text tells
  // them apart.
  if (!lines.error().empty()) {
    error = lines.error();
    return std::nullopt;
  }
  if (!first || KindOf(first->json) != "header") {
    int at = first ? first->number : std::max(lines.lastLine(), 1);
    error = At(file, at) + "not a Hand Clinic recording (it must start with a {\"t\": \"header\", ...} line)";
    return std::nullopt;
  }
  Recording rec;
  {
    // This reader refers to the line held by `lines`, and its block ends before the next line
    // replaces it.
    Fields f(first->json, first->number);
    if (!ReadHeader(f, rec.header)) {
      error = At(file, f.line()) + "header: " + f.error();
      return std::nullopt;
    }
  }
  // The header decides whether time lines are demanded or forbidden, so it must be read before any
  // event line.
  OrderCheck order(rec.header.window);
  bool rowsDone = false;
  while (const RawLine* next = lines.Next()) {
    const RawLine& r = *next;
    std::string kind = KindOf(r.json);
    Fields f(r.json, r.number);
    // The end line must be the last one. Comment and blank lines after it do not matter, as the
    // line reader skips them.
    if (!rec.lines.empty() && rec.lines.back().kind == Line::Kind::End) {
      error = At(file, r.number) + "a line after the end line";
      return std::nullopt;
    }
    if (kind == "row") {
      if (rowsDone) {
        error = At(file, r.number) + "a profile row after the first event (rows follow the header)";
        return std::nullopt;
      }
      ReadRow(f, rec.profile);
      if (f.failed()) {
        error = At(file, r.number) + "row: " + f.error();
        return std::nullopt;
      }
      continue;
    }
    // From here on rows are refused, so the profile is complete before the first event.
    rowsDone = true;
    if (kind == "header") {
      error = At(file, r.number) + "a second header (two recordings joined?)";
      return std::nullopt;
    }
    Line line;
    if (!ReadEventLine(f, kind, line)) {
      // For a known kind the message starts with its name; for an unknown one the error already
      // quotes it, so the name is not given twice.
      bool known = kind == "frame" || kind == "in" || kind == "caps" || kind == "call" || kind == "result" ||
                   kind == "msg" || kind == "check" || kind == "end";
      error = At(file, r.number) + (kind.empty() ? std::string("no \"t\" naming the kind of line")
                                                 : (known ? kind + ": " : std::string()) + f.error());
      return std::nullopt;
    }
    // The order is checked only for lines that were read without a problem, since it relies on
    // their frame numbers.
    if (std::string why = order.Check(line); !why.empty()) {
      error = At(file, r.number) + why;
      return std::nullopt;
    }
    rec.lines.push_back(std::move(line));
  }
  if (!lines.error().empty()) {
    error = lines.error();
    return std::nullopt;
  }
  // A file cut exactly between two lines has no broken line to show it, so the missing end line is
  // the only sign.
  if (rec.lines.empty() || rec.lines.back().kind != Line::Kind::End) {
    error = At(file, lines.lastLine()) + "the recording stops without its end line (the file was cut short, or the run that "
                                  "wrote it did not finish)";
    return std::nullopt;
  }
  return rec;
}

// --- input scripts ----------------------------------------------------------------------------

std::optional<std::vector<Line>> ReadInputScript(const std::string& file, std::string& error) {
  std::optional<std::string> text = ReadText(file, error);
  if (!text) return std::nullopt;
  return ParseInputScript(*text, file, error);
}

std::optional<std::vector<Line>> ParseInputScript(const std::string& text, const std::string& file,
                                                  std::string& error) {
  LineReader lines(text, file);
  std::vector<Line> out;
  // Tap, drag and key lines are expanded into plain input lines here. Each keeps the number of the
  // script line it came from.
  auto add = [&out](int number, long long frame, T type, int id, eng::Vec2 at, float pressure, std::string key = {}) {
    Line l;
    l.kind = Line::Kind::Input;
    l.number = number;
    l.frame = frame;
    l.input.type = type;
    l.input.id = id;
    l.input.position = at;
    l.input.pressure = pressure;
    l.input.key = std::move(key);
    out.push_back(std::move(l));
  };
  auto point = [](Fields& f, const char* name) {
    const Json* v = f.Raw(name, true);
    if (!v) return eng::Vec2{};
    // The size is tested before the elements, and their type before their value, so a malformed
    // list never reaches the number conversion.
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
        std::abs((*v)[0].get<double>()) > kMaxCoordinate || std::abs((*v)[1].get<double>()) > kMaxCoordinate) {
      f.Fail(std::string("\"") + name + "\" must be [x, y] in screen pixels");
      return eng::Vec2{};
    }
    return eng::Vec2{(*v)[0].get<float>(), (*v)[1].get<float>()};
  };
  while (const RawLine* next = lines.Next()) {
    const RawLine& r = *next;
    std::string kind = KindOf(r.json);
    Fields f(r.json, r.number);
    // Marks the field as read for Finish; an "in" line goes through ReadEventLine, which asks for
    // it again.
    f.Text("t");
    if (kind == "in") {
      Line line;
      // A failure needs no branch here: it stays in `f` and is reported after the chain, like
      // those of the other kinds.
      if (ReadEventLine(f, kind, line)) out.push_back(std::move(line));
    } else if (kind == "tap") {
      long long frame = f.Int("f", 1, kMaxFrame);
      eng::Vec2 at{static_cast<float>(f.Number("x", -kMaxCoordinate, kMaxCoordinate)),
                   static_cast<float>(f.Number("y", -kMaxCoordinate, kMaxCoordinate))};
      int id = static_cast<int>(f.Int("id", 0, kMaxFinger, 0));
      long long hold = f.Int("frames", 1, kMaxScriptFrames, 1);
      f.Finish();
      // Added even if a field was bad, because the check after the chain then discards the whole
      // script. With "f" 10 and "frames" 1 the finger goes down at frame 10 and up at frame 11.
      add(r.number, frame, T::FingerDown, id, at, 1);
      add(r.number, frame + hold, T::FingerUp, id, at, 1);
    } else if (kind == "drag") {
      long long frame = f.Int("f", 1, kMaxFrame);
      eng::Vec2 from = point(f, "from"), to = point(f, "to");
      int id = static_cast<int>(f.Int("id", 0, kMaxFinger, 0));
      long long steps = f.Int("frames", 1, kMaxScriptFrames, 30);
      f.Finish();
      add(r.number, frame, T::FingerDown, id, from, 1);
      // Steps are spread evenly, and the last lands on the target as k reaches 1. From (0, 0) to
      // (60, 0) in 30 steps starting at frame 10, frame 11 has x = 2 and frame 40 has x = 60. A
      // bad line stops the loop at once.
      for (long long i = 1; i <= steps && !f.failed(); ++i) {
        float k = static_cast<float>(i) / static_cast<float>(steps);
        add(r.number, frame + i, T::FingerMove, id, from + (to - from) * k, 1);
      }
      // The finger lifts one frame after the last move, so the target is held for a frame before
      // the release.
      add(r.number, frame + steps + 1, T::FingerUp, id, to, 1);
    } else if (kind == "key") {
      long long frame = f.Int("f", 1, kMaxFrame);
      std::string key = f.Text("key");
      long long hold = f.Int("frames", 1, kMaxScriptFrames, 1);
      f.Finish();
      // Same rule as for a key event in ReadEvent: only the normalized spelling is taken.
      if (!f.failed() && (key.empty() || eng::Input::NormalizeKeyName(key) != key))
        f.Fail("\"key\": no key named " + eng::Log::Quote(key, 40) + " (names as in \"left shift\", \"escape\")");
      add(r.number, frame, T::KeyDown, 0, {}, 1, key);
      add(r.number, frame + hold, T::KeyUp, 0, {}, 1, key);
    } else {
      f.Fail(kind.empty() ? std::string("no \"t\" naming the kind of line")
                          : "no script line " + eng::Log::Quote(kind, 40) + " (expected tap, drag, key or in)");
    }
    // Tested after each line. One line adds at most 100,002 events, so the list can pass the limit
    // only by that much before the script is refused.
    if (!f.failed() && out.size() > kMaxScriptEvents)
      f.Fail("the script makes more than " + std::to_string(kMaxScriptEvents) + " input events by this line");
    if (f.failed()) {
      bool known = kind == "in" || kind == "tap" || kind == "drag" || kind == "key";
      error = At(file, r.number) + (known ? kind + ": " : std::string()) + f.error();
      return std::nullopt;
    }
  }
  if (!lines.error().empty()) {
    error = lines.error();
    return std::nullopt;
  }
  // Script lines may overlap or come in any order, as a drag reaches over many frames. The stable
  // sort keeps the file's order within one frame, so a press written before a move at the same
  // frame stays before it.
  std::stable_sort(out.begin(), out.end(), [](const Line& a, const Line& b) { return a.frame < b.frame; });
  return out;
}

// --- descriptions and digest ----------------------------------------------------------------

std::string Describe(const Line& l) {
  // Used by all kinds except the frame time and the end line, which put the number into their own
  // wording.
  std::string at = " at frame " + std::to_string(l.frame);
  switch (l.kind) {
    case Line::Kind::Frame: return "the time of frame " + std::to_string(l.frame);
    case Line::Kind::Input: return std::string("input ") + EventNameOf(l.input.type) + at;
    case Line::Kind::Caps: return "the input capabilities" + at;
    case Line::Kind::Call:
      return "host call " + eng::Log::Quote(l.operation, 40) + " (" + eng::Log::Quote(l.argument, 40) + ")" + at;
    case Line::Kind::Result: return "the result of a host call" + at;
    case Line::Kind::Message:
      return "host message " + eng::Log::Quote(l.callback, 40) + " to " + eng::Log::Quote(l.receiver, 40) + at;
    case Line::Kind::Check: return "the state check" + at;
    case Line::Kind::End: return "the end of the recording after frame " + std::to_string(l.frame);
  }
  return "?";
}

std::string ProfileDigest(const std::map<std::string, eng::SettingValue>& rows) {
  // FNV-1a over length-prefixed fields, so no two profiles share a byte stream.
  uint64_t h = 1469598103934665603ull;
  // Feeds the bytes one at a time into the running value: xor first, then multiply. The order of
  // the calls therefore matters.
  auto mix = [&h](const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  // The length goes in before the bytes. Without it the fields "ab", "c" and "a", "bc" would feed
  // the same bytes.
  auto field = [&mix](const std::string& s) {
    uint64_t n = s.size();
    mix(&n, sizeof n);
    mix(s.data(), s.size());
  };
  // The map is walked in key order, so the digest does not depend on the order in which rows were
  // added.
  for (auto& [key, value] : rows) {
    field(key);
    // The position of the type in the variant keeps the number 5 and the text "5" apart.
    // Reordering the variant's types would change the digests.
    char type = static_cast<char>('0' + value.index());
    mix(&type, 1);
    if (auto* i = std::get_if<int>(&value)) {
      field(std::to_string(*i));
    } else if (auto* fl = std::get_if<float>(&value)) {
      uint32_t bits;
      // The bits are compared rather than a printed number, so two floats that differ only in the
      // last digit, or 0 and -0, give different digests.
      std::memcpy(&bits, fl, sizeof bits);
      if (std::isnan(*fl)) bits = 0x7fc00000u;  // every NaN stores as the same null
      field(std::to_string(bits));
    } else {
      field(std::get<std::string>(value));
    }
  }
  // Sixteen digits with leading zeros, and one more character for the closing null.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

// --- writer -------------------------------------------------------------------------------------

std::string CheckReadable(const std::string& file) {
  std::error_code ec;
  // symlink_status does not follow a link, so a link whose target is gone counts as existing here
  // and is left to the check below. An empty answer means there is no complaint.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return "cannot read the file (no such file)";
  return eng::FileCheck::NotARegularFile(file);
}

std::string CheckRecordTarget(const std::string& file) {
  // An empty answer means that the path may be written. A file that is absent or empty holds
  // nothing to lose, so it passes without a look at its content.
  if (std::string why = eng::FileCheck::CannotWrite(file); !why.empty()) return why;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0) return {};
  // A regular file by now: its first line says whether it is a recording.
  std::ifstream in(file, std::ios::binary);
  // Only the first 4096 bytes are read, however large the file is; resize then drops what a
  // shorter file did not fill.
  std::string first(4096, '\0');
  in.read(first.data(), static_cast<std::streamsize>(first.size()));
  first.resize(static_cast<size_t>(in.gcount()));
  // Without a line break find gives npos, and substr keeps all that was read.
  first = first.substr(0, first.find('\n'));
  Json j = Json::parse(first, nullptr, false);
  // Only the kind is tested, not the format or the version, so a recording of another version may
  // be replaced too.
  if (j.is_discarded() || !j.is_object() || KindOf(j) != "header")
    return "the file exists and is not a recording; not replacing it";
  return {};
}

std::string Writer::Open(const std::string& file) {
  // Must come before the open below, which empties an existing file at once.
  if (std::string why = CheckRecordTarget(file); !why.empty()) return why;
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) return "cannot open the file for writing";
  return {};
}

std::string MovedPath(const std::string& path, const std::string& from, const std::string& to) {
  // Swaps the leading folder `from` for `to`, but only at a folder boundary. With from "/a/b" and
  // to "/x", "/a/b/c" becomes "/x/c", while "/a/bc" and "/a/b" itself come back unchanged.
  if (from.empty() || to.empty() || path.size() <= from.size() || path.compare(0, from.size(), from) != 0 ||
      path[from.size()] != '/')
    return path;
  return to + path.substr(from.size());
}

void Writer::WriteHeader(const Header& h, const std::map<std::string, eng::SettingValue>& profile) {
  // The ordered JSON type keeps the fields in the order set here. This must be called once, before
  // any Write, because ParseRecording expects the header first and the rows right after it.
  OrderedJson j;
  j["t"] = "header";
  j["format"] = kFormat;
  j["game"] = h.game;
  j["width"] = h.width;
  j["height"] = h.height;
  j["dpi"] = h.dpi;
  j["language"] = h.language;
  // Locale and folder names come from the system and may hold any bytes, so they go through
  // PutText.
  PutText(j, "dateLocale", h.dateLocale);
  PutText(j, "dataFolder", h.dataFolder);
  j["seed"] = h.seed;
  j["clock"] = h.clockMicros;
  j["utcOffset"] = h.utcOffset;
  j["window"] = h.window;
  j["drawEveryFrame"] = h.drawEveryFrame;
  j["host"] = h.host;
  j["scene"] = h.scene;
  j["level"] = h.level;
  j["autoplay"] = h.autoplay;
  out_ << j.dump() << '\n';
  for (auto& [key, value] : profile) {
    OrderedJson r;
    r["t"] = "row";
    PutText(r, "key", key);
    if (auto* i = std::get_if<int>(&value)) {
      r["int"] = *i;
    } else if (auto* f = std::get_if<float>(&value)) {
      // JSON has no form for infinity or NaN; the library would write null, which ReadRow does not
      // accept. The three words here are the ones it turns back into floats.
      if (std::isfinite(*f)) {
        r["float"] = *f;
      } else {
        r["float"] = std::isnan(*f) ? "nan" : *f > 0 ? "inf" : "-inf";
      }
    } else {
      PutText(r, "string", std::get<std::string>(value));
    }
    out_ << r.dump() << '\n';
  }
}

void Writer::Write(const Line& l) {
  OrderedJson j;
  switch (l.kind) {
    case Line::Kind::Frame: j["t"] = "frame"; break;
    case Line::Kind::Input: j["t"] = "in"; break;
    case Line::Kind::Caps: j["t"] = "caps"; break;
    case Line::Kind::Call: j["t"] = "call"; break;
    case Line::Kind::Result: j["t"] = "result"; break;
    case Line::Kind::Message: j["t"] = "msg"; break;
    case Line::Kind::Check: j["t"] = "check"; break;
    case Line::Kind::End: j["t"] = "end"; break;
  }
  // The end line counts its frames under a name of its own and also carries the profile text;
  // ReadEventLine reads it the same way.
  if (l.kind == Line::Kind::End) {
    j["frames"] = l.frame;
    j["profile"] = l.profile;
  } else {
    j["f"] = l.frame;
  }
  switch (l.kind) {
    case Line::Kind::Frame: j["dt"] = l.dt; break;
    case Line::Kind::Input: PutEvent(j, l.input); break;
    case Line::Kind::Caps:
      j["touch"] = l.touch;
      j["mouse"] = l.mouse;
      break;
    case Line::Kind::Call:
      PutText(j, "op", l.operation);
      // Empty optional texts are left out here and below, as the reader puts an empty text back.
      if (!l.argument.empty()) PutText(j, "arg", l.argument);
      break;
    case Line::Kind::Result:
      j["ok"] = l.ok;
      if (!l.error.empty()) PutText(j, "error", l.error);
      break;
    case Line::Kind::Message:
      PutText(j, "to", l.receiver);
      PutText(j, "cb", l.callback);
      if (!l.payload.empty()) PutText(j, "payload", l.payload);
      break;
    case Line::Kind::Check:
      PutText(j, "scene", l.scene);
      j["state"] = l.state;
      break;
    case Line::Kind::End: break;
  }
  // dump without arguments writes no line breaks of its own, so each record stays on the single
  // line that LineReader expects.
  out_ << j.dump() << '\n';
}

bool Writer::Close() {
  // Flushing first brings out write errors that were still hidden in the buffer, such as a full
  // disk. The state is kept before close, and close may add a failure of its own, so both must be
  // good.
  out_.flush();
  bool ok = out_.good();
  out_.close();
  return ok && !out_.fail();
}

}  // namespace hc::rec
