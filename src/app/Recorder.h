#pragma once
// Recorder (--record FILE): writes a run as it happens in the format of
// RecordFile (see app/recording.md): the header and starting profile, each
// frame's time in a window, every input event the game's input source gives,
// every host call with its result, every host answer delivered, and the end.
#include <map>
#include <string>

#include "app/RecordFile.h"
#include "engine/platform/Host.h"

namespace eng {
class InputSystem;
}

namespace hc {

class Recorder : public eng::HostTap {
 public:
  /// "" when the file is open for writing, else the reason.
  std::string Open(const std::string& file);
  void Start(const rec::Header& header, const std::map<std::string, eng::SettingValue>& profile);
  /// Puts a recording wrapper around the input system's source (after every
  /// other change of source, so the demo finger and scripts are recorded too).
  void WrapInput(eng::InputSystem& input);
  /// The time of frame `frame`, written before the frame runs (window runs).
  void FrameTime(long long frame, double dt);
  /// The state check at the end of frame `frame` (see StateDigest).
  void Check(long long frame, const std::string& scene, const std::string& state);
  /// Writes the end line and closes; false (with a log line) when the file could not be written.
  bool Finish(long long frames, const std::string& profileDigest);

  void OnCall(const std::string& operation, const std::string& argument) override;
  void OnResult(const eng::HostResult& result) override;
  void OnDeliver(const eng::HostMessage& message) override;

  void Write(const rec::Line& line) { writer_.Write(line); }
  void Flush() { writer_.Flush(); }

 private:
  rec::Writer writer_;
  std::string file_;
  bool open_ = false;
  std::string liveFolder_, recordedFolder_;  // host call paths under the first are written under the second
};

}  // namespace hc
