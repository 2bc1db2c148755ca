#pragma once
// Log: info, warning and error lines to stderr, an optional log file and any
// registered sinks (tests read what was logged through a sink).
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

namespace Log {

using Sink = std::function<void(LogLevel, std::string_view)>;

/// Writes one line at the given level.
void Write(LogLevel level, std::string_view text);
/// Also append every line to this file (empty path closes it). Returns false if it cannot be opened.
bool SetFile(const std::string& path);
/// Lines go to stderr unless quiet (tests keep the console clean).
void SetQuiet(bool quiet);
/// Registers a sink; returns an id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);

/// Outside text quoted for a log line: control bytes, quotes and backslashes
/// escaped as \xNN, cut after `maxBytes` with "...".
std::string Quote(std::string_view text, size_t maxBytes = 80);

template <class... Args>
std::string Concat(Args&&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}
template <class... Args> void Info(Args&&... args) { Write(LogLevel::Info, Concat(std::forward<Args>(args)...)); }
template <class... Args> void Warning(Args&&... args) { Write(LogLevel::Warning, Concat(std::forward<Args>(args)...)); }
template <class... Args> void Error(Args&&... args) { Write(LogLevel::Error, Concat(std::forward<Args>(args)...)); }

}  // namespace Log

/// Collects log lines while alive (for tests and for --validate-data reports).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::string& text() const { return text_; }
  bool Contains(std::string_view needle) const { return text_.find(needle) != std::string::npos; }
  void Clear() { text_.clear(); }

 private:
  int id_;
  std::string text_;
};

}  // namespace eng
