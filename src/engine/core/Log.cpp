/*
 * Sends a line to stderr, to the log file if one is open and to the registered sinks, whose
 * settings all sit in one LogState created on first use. Its mutex guards those settings, so they
 * can change while another thread writes. LogCapture is a sink that lasts as long as its object.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

namespace eng {
namespace {

struct LogState {
  std::mutex mutex;
  std::ofstream file;
  bool quiet = false;
  int nextSink = 1;
  std::map<int, Log::Sink> sinks;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::map<int, Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (!s.quiet) {
      std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file.is_open()) {
      s.file << Prefix(level) << text << '\n';
      s.file.flush();
    }
    sinks = s.sinks;
  }
  // The sinks run from a copy, after the lock is released: the mutex is not recursive, so a sink
  // that adds or removes sinks would otherwise deadlock.
  for (auto& [id, sink] : sinks) sink(level, text);
}

bool SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The old file is closed first, so a failed open leaves no log file at all.
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::out | std::ios::app);
  return s.file.is_open();
}

void SetQuiet(bool quiet) {
  std::lock_guard lock(State().mutex);
  State().quiet = quiet;
}

std::string Quote(std::string_view s, size_t maxBytes) {
  static const char* hex = "0123456789abcdef";
  std::string out = "\"";
  for (unsigned char c : s.substr(0, maxBytes)) {
    // A quote, byte 0x22, becomes \x22: high nibble 2, then low nibble 2. maxBytes counts input
    // bytes, so the escaped text can be longer.
    if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (s.size() > maxBytes) out += "...";
  out += '"';
  return out;
}

int AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextSink++;
  s.sinks[id] = std::move(sink);
  return id;
}

void RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

}  // namespace Log

LogCapture::LogCapture() {
  id_ = Log::AddSink([this](LogLevel level, std::string_view line) {
    text_ += Prefix(level);
    text_ += line;
    text_ += '\n';
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

}  // namespace eng
