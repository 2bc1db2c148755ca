/*
 * Turns the argument list into an Options value, driven by one table that maps each flag to a
 * handler and its help line. The parse loop splits off an inline value or takes the next argument,
 * then hands it to the handler, which checks it, stores it and returns an error text, empty for
 * success. The first error ends the parse. Rules that involve several flags run after the loop,
 * when order on the command line no longer matters. The help text is built from the same table, so
 * a flag added there is parsed and documented at once.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "app/RecordFile.h"
#include "bridge/DesktopHost.h"
#include "bridge/ScriptedHost.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileCheck.h"
#include "engine/storage/Settings.h"

namespace hc {
namespace {

// Accepts only a string that is a number from end to end: "12" passes, while "", "12x", " 12" and
// "+12" fail. A number too big for long long fails too. On failure out may be left unset, so
// callers test the result before reading it.
bool ParseInt(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // "12x" parses as 12 without an error code, but p then points at the x; comparing it with the
  // end is what refuses it.
  return ec == std::errc() && p == s.data() + s.size();
}

// Takes decimals and exponents, so "1.5" and "2e1" both pass.
bool ParseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  size_t used = 0;
  try {
    out = std::stod(s, &used);
  } catch (...) {
    // stod throws for text that is no number and for one out of range; both become a plain false,
    // so a mistyped flag ends in an error line and not an exception.
    return false;
  }
  // With "1.5s" used is 3 and the size 4, so the trailing letter is refused. stod also reads "inf"
  // and "nan", which isfinite turns away; a nan would otherwise slip past the caller's s < 0 test.
  return used == s.size() && std::isfinite(out);
}

// A data folder is one with a build list that is a file (never opened here: it could be a FIFO).
std::string CheckDataDir(const std::string& dir) {
  std::string list = dir + "/scenes/build.json";
  std::error_code ec;
  // The error_code form does not throw: a path that cannot be examined counts as absent and gets
  // the same message.
  if (!std::filesystem::exists(list, ec)) return "--data " + dir + ": no scenes/build.json there";
  if (std::string what = eng::FileCheck::NotARegularFile(list); !what.empty())
    return "--data " + dir + ": scenes/build.json there " + what;
  return "";
}

// One row of the flag table. When takesValue is false, apply is called with an empty string and
// ignores it.
struct Flag {
  bool takesValue;
  std::function<std::string(Options&, const std::string&)> apply;  // returns an error or ""
  const char* help;
};

// A flag naming a file, checked when it is read, before anything starts:
// `check` says why the file cannot serve ("" when it can).
Flag FileFlag(const char* flag, std::string Options::*field, std::string (*check)(const std::string&), const char* help) {
  // The handler outlives this call, so it captures by value; flag is kept as a bare pointer and
  // must be a string literal or live as long as the table. The member pointer lets one handler
  // body fill any of the file fields.
  return {true,
          [flag, field, check](Options& o, const std::string& v) {
            if (v.empty()) return std::string(flag) + " needs a file name";
            // Stored before the check; a failed check refuses the whole command line, so the value
            // is not used then.
            o.*field = v;
            std::string why = check(v);
            return why.empty() ? why : std::string(flag) + " " + v + ": " + why;
          },
          help};
}

// Built on the first call and shared by parsing and help. The map sorts by name, which is also the
// order of the help lines, whatever the order here.
const std::map<std::string, Flag>& Flags() {
  static const std::map<std::string, Flag> flags = {
      {"--help", {false, [](Options& o, const std::string&) { o.help = true; return std::string(); }, "show this help"}},
      {"--headless",
       {false, [](Options& o, const std::string&) { o.headless = true; return std::string(); },
        "no window: software drawing, fixed 1/60 s frames, dummy audio"}},
      {"--validate-data",
       {false, [](Options& o, const std::string&) { o.validateData = true; return std::string(); },
        "load every scene and prefab, decode every picture and sound, report each problem, exit 3 if any"}},
      {"--draw-every-frame",
       {false, [](Options& o, const std::string&) { o.drawEveryFrame = true; return std::string(); },
        "headless: draw every frame (render benchmarks)"}},
      {"--data",
       {true,
        [](Options& o, const std::string& v) {
          o.dataDir = v;
          return CheckDataDir(v);
        },
        "DIR  data folder"}},
      // A folder, device or FIFO of the user's is never touched.
      {"--prefs", FileFlag("--prefs", &Options::prefsFile, eng::SettingsStore::CheckPath,
                           "FILE  settings store file (a regular file, or a new name in a writable folder)")},
      {"--scene",
       {true,
        [](Options& o, const std::string& v) {
          if (v.empty()) return std::string("--scene needs a scene name");
          o.scene = v;
          return std::string();
        },
        "NAME  first scene"}},
      {"--log",
       {true,
        [](Options& o, const std::string& v) {
          o.logFile = v;
          return std::string();
        },
        "FILE  also write the log to FILE"}},
      {"--lang",
       {true,
        [](Options& o, const std::string& v) {
          if (v != "en" && v != "zh") return "--lang " + v + ": expected en or zh";
          o.lang = v;
          // Replaces the device language before any scene (and its LanguageManager) loads.
          eng::Application::SetSystemLanguage(v == "zh" ? eng::SystemLanguage::ChineseSimplified
                                                        : eng::SystemLanguage::English);
          return std::string();
        },
        "en|zh  language of the texts (default: the device language)"}},
      {"--host",
       {true,
        [](Options& o, const std::string& v) {
          if (v != "desktop" && v != "scripted") return "--host " + v + ": expected desktop or scripted";
          o.host = v;
          return std::string();
        },
        "desktop|scripted  native host (default: desktop in a window, scripted when headless)"}},
      {"--host-script", FileFlag("--host-script", &Options::hostScript, ScriptedHost::CheckFile,
                                 "FILE  answers of the scripted host (see src/bridge/README.md)")},
      {"--host-config", FileFlag("--host-config", &Options::hostConfig,
                                 [](const std::string& v) { return DesktopHost::CheckConfigFile(v); },
                                 "FILE  channel configuration (JSON) the desktop host answers with")},
      // Known now rather than after the whole run.
      {"--screenshot", FileFlag("--screenshot", &Options::screenshot, eng::FileCheck::CannotWrite,
                                "FILE  save a PNG at the end of the run")},
      {"--frames",
       {true,
        [](Options& o, const std::string& v) {
          long long n;
          // The range test comes second, so n is read only after a successful parse. Zero is
          // allowed and differs from an absent flag, since frames is an optional.
          if (!ParseInt(v, n) || n < 0) return "--frames " + v + ": expected a whole number of frames, 0 or more";
          o.frames = n;
          return std::string();
        },
        "N  run N frames, then exit"}},
      {"--seconds",
       {true,
        [](Options& o, const std::string& v) {
          double s;
          if (!ParseDouble(v, s) || s < 0) return "--seconds " + v + ": expected a number of seconds, 0 or more";
          o.seconds = s;
          return std::string();
        },
        "S  run S seconds of game clock (headless: S * 60 frames), then exit"}},
      {"--level",
       {true,
        [](Options& o, const std::string& v) {
          long long n;
          // The range also makes the narrowing to int below lossless.
          if (!ParseInt(v, n) || n < 1 || n > 7) return "--level " + v + ": expected a patient number 1..7";
          o.level = static_cast<int>(n);
          return std::string();
        },
        "N  start the play scene \"GameScene\" on patient N"}},
      {"--autoplay",
       {false, [](Options& o, const std::string&) { o.autoplay = true; return std::string(); },
        "the demo player plays the level through touches, as a finger would"}},
      {"--demo-levels",
       {true,
        [](Options& o, const std::string& v) {
          long long n;
          // Zero is refused here although the field's default of 0 means no limit: leaving the
          // flag out is the way to ask for that.
          if (!ParseInt(v, n) || n < 1 || n > 1000) return "--demo-levels " + v + ": expected a number of levels, 1 to 1000";
          o.demoLevels = static_cast<int>(n);
          return std::string();
        },
        "N  with --autoplay: after N won levels the demo goes home and waits in the menu"}},
      {"--record", FileFlag("--record", &Options::record, rec::CheckRecordTarget,
                            "FILE  write the run to FILE, to be replayed exactly (see src/app/recording.md)")},
      {"--replay",
       {true,
        [](Options& o, const std::string& v) {
          o.replay = v;  // read and checked at the start: a bad recording is bad data (exit 3)
          return v.empty() ? std::string("--replay needs a file name") : std::string();
        },
        "FILE  play a recording back, headless unless --window (exit 3: bad file, or the game went another way)"}},
      {"--window",
       {false, [](Options& o, const std::string&) { o.window = true; return std::string(); },
        "with --replay: play it back in a window"}},
      {"--input-script", FileFlag("--input-script", &Options::inputScript, rec::CheckReadable,
                                  "FILE  taps, drags and keys at frames, in screen pixels (see src/app/recording.md)")},
      {"--size",
       {true,
        [](Options& o, const std::string& v) {
          size_t x = v.find('x');
          long long w, h;
          // "800x600" splits at index 3 into "800" and "600". Only the first x splits, so
          // "800x600x2" fails on "600x2", and "800x" fails on the empty height. The missing x is
          // tested first because npos + 1 wraps to 0.
          if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 16 ||
              h < 16 || w > 8192 || h > 8192)
            return "--size " + v + ": expected WIDTHxHEIGHT, each 16..8192";
          o.width = static_cast<int>(w);
          o.height = static_cast<int>(h);
          return std::string();
        },
        "WxH  window or surface size (default 1280x720)"}},
  };
  return flags;
}

// A replay plays the recorded run as it was: what made that run is in the file.
std::string CheckRecordingFlags(const Options& o, const std::set<std::string>& given) {
  // Works from the names given and not from the option values, because a value equal to its
  // default, such as --size 1280x720, would look the same as no flag.
  if (!o.replay.empty()) {
    for (const char* flag : {"--autoplay", "--demo-levels", "--input-script", "--scene", "--level", "--lang", "--size",
                             "--frames", "--seconds", "--host", "--host-script", "--host-config", "--draw-every-frame"})
      if (given.count(flag)) return std::string(flag) + " cannot be given with --replay: the recording fixes it";
    if (o.window && o.headless) return "give --window or --headless with --replay, not both";
    if (!o.record.empty() && o.record == o.replay) return "--record and --replay name the same file";
  } else if (o.window) {
    return "--window goes with --replay (other runs have a window unless --headless)";
  }
  return {};
}

}  // namespace

// Returns at the first bad argument, with the options read so far still in the result, so callers
// must look at error before options. A repeated flag is applied again and its last value stands.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    // Splits at the first = only, so "--data=a=b" gives the value "a=b". "--prefs=" counts as an
    // inline empty value: its handler refuses it, and the next argument is not swallowed.
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    auto it = Flags().find(arg);
    if (it == Flags().end()) {
      r.error = "unknown option " + arg + " (see --help)";
      return r;
    }
    const Flag& f = it->second;
    given.insert(arg);
    if (f.takesValue && !inlineValue) {
      if (i + 1 >= args.size()) {
        r.error = arg + " needs a value (see --help)";
        return r;
      }
      // The next argument is taken whatever it looks like, even if it starts with dashes, and the
      // extra step of i keeps it from being read as a flag.
      value = args[++i];
    } else if (!f.takesValue && inlineValue) {
      r.error = arg + " takes no value";
      return r;
    }
    if (std::string err = f.apply(r.options, value); !err.empty()) {
      r.error = err;
      return r;
    }
  }
  // Tests presence, not value, so --frames 0 with --seconds 0 is refused as well.
  if (r.options.frames && r.options.seconds) r.error = "give --frames or --seconds, not both";
  if (r.error.empty()) r.error = CheckRecordingFlags(r.options, given);
  return r;
}

// Returns string literals, so the pointer stays valid after the options are gone.
const char* ChosenHost(const Options& o) {
  if (!o.host.empty()) return o.host == "scripted" ? "scripted" : "desktop";
  return o.headless ? "scripted" : "desktop";
}

std::string HelpText() {
  std::string out = "usage: handclinic [options]\n";
  for (auto& [name, f] : Flags()) {
    // The help text of a flag with a value begins with the value's placeholder, as in "--frames
    // N", hence the single space.
    out += "  " + name + (f.takesValue ? " " : "  ") + f.help + "\n";
  }
  out += "exit status:\n"
         "  0    success\n"
         "  1    the run could not go on: no display for a window, or the screenshot could not be saved\n"
         "  2    bad command line: an unknown flag, a malformed value, or a file named by a flag that\n"
         "       cannot be used (missing, not a regular file, too large, nested too deeply, unwritable)\n"
         "  3    bad data: the data folder has a problem (--validate-data lists each one)\n"
         "  130  ended by SIGINT, 143 by SIGTERM (128 + the signal), with the profile saved\n";
  return out;
}

}  // namespace hc
