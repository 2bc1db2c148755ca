// Any bytes as a recording (--replay) and as an input script (--input-script):
// reading either never crashes, and a recording that reads is written back
// and reads again to the same lines, so what a replay writes it can replay.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/RecordFile.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

// Compares floats exactly, with no tolerance, so a number that loses precision on its way through
// the file counts as a mismatch.
bool SameLine(const hc::rec::Line& a, const hc::rec::Line& b) {
  return a.kind == b.kind && a.frame == b.frame && a.dt == b.dt && a.input.type == b.input.type &&
         a.input.id == b.input.id && a.input.position.x == b.input.position.x &&
         a.input.position.y == b.input.position.y && a.input.pressure == b.input.pressure &&
         a.input.key == b.input.key && a.touch == b.touch && a.mouse == b.mouse && a.operation == b.operation &&
         a.argument == b.argument && a.ok == b.ok && a.error == b.error && a.receiver == b.receiver &&
         a.callback == b.callback && a.payload == b.payload && a.profile == b.profile;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    // Setting HC_FUZZ_VERBOSE to anything, even an empty value, keeps the log on.
    eng::Log::SetQuiet(std::getenv("HC_FUZZ_VERBOSE") == nullptr);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  (void)hc::rec::ParseInputScript(text, "script", error);
  auto recording = hc::rec::ParseRecording(text, "recording", error);
  // Refusing the bytes is a valid outcome; only input that parses goes on to the round trip.
  if (!recording) return 0;

  // Prefers shared memory, which spares the disk a write per input. The process id keeps parallel
  // fuzzing processes off each other's file.
  static const fs::path file = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                               ("hc-fuzz-recording-" + std::to_string(getpid()) + ".jsonl");
  fs::remove(file);
  hc::rec::Writer writer;
  // Open returns an error text, so empty means success.
  if (!writer.Open(file.string()).empty()) abort();
  writer.WriteHeader(recording->header, recording->profile);
  for (const hc::rec::Line& l : recording->lines) writer.Write(l);
  // Close comes before the read back, so that the file is complete by then.
  if (!writer.Close()) abort();
  auto again = hc::rec::ReadRecording(file.string(), error);
  fs::remove(file);
  // Equal line counts must be established first, because the loop below indexes both lists with
  // one counter. The profile is compared by entry count only.
  if (!again || again->lines.size() != recording->lines.size() || again->profile.size() != recording->profile.size())
    abort();
  for (size_t i = 0; i < again->lines.size(); ++i)
    if (!SameLine(again->lines[i], recording->lines[i])) abort();
  return 0;
}
