#pragma once
// Replayer (--replay FILE): plays a recording back. It walks the recording's
// lines in the order the recording run wrote them: the runner takes each
// frame's time, the replay input source gives each frame's input events and
// the replay host answers each host call and delivers each host message on
// the frame it came. Anything the game does that the recording did not (a
// host call it did not make, a frame reached with recorded events left over)
// stops the replay with a message naming the recording's line.
#include <memory>
#include <string>

#include "app/RecordFile.h"

namespace eng {
class InputSource;
class NativeHost;
}  // namespace eng

namespace hc {

class Replayer {
 public:
  Replayer(rec::Recording recording, std::string file);
  ~Replayer();

  const rec::Header& header() const { return recording_.header; }
  const std::map<std::string, eng::SettingValue>& profile() const { return recording_.profile; }
  /// Frames the recording ran.
  long long frames() const { return recording_.end().frame; }

  /// Before frame `frame` (1-based): its time in `dt`. False once the replay went another way.
  bool BeginFrame(long long frame, double& dt);
  /// After frame `frame`: its recorded state check, if it has one, against the
  /// replay's scene and StateDigest. False once the replay went another way.
  bool AfterFrame(long long frame, const std::string& scene, const std::string& state);
  /// After the last frame: the end line against the replay's profile. False when they differ.
  bool Finish(long long framesRun, const std::string& profileDigest);
  /// The game quit after `frame`; false when the recording goes on.
  bool QuitAfter(long long frame);

  /// The game's own folder in this replay. Paths under it in host calls (the
  /// picture to share) compare as the same paths under the recorded folder.
  void SetDataFolder(std::string folder) { dataFolder_ = std::move(folder); }
  /// `argument` as the recording run would have passed it.
  std::string AsRecorded(const std::string& argument) const;

  bool failed() const { return !failure_.empty(); }
  /// "FILE:LINE: what went another way" once failed.
  const std::string& failure() const { return failure_; }

  /// The input source and host that replace the live ones (they read this replayer, which must outlive them).
  std::unique_ptr<eng::InputSource> MakeInputSource();
  std::unique_ptr<eng::NativeHost> MakeHost();

  // --- for the replay input source and host
  /// The next line not yet played (the end line once all were).
  const rec::Line& Head() const { return recording_.lines[next_]; }
  void Pop() {
    if (next_ + 1 < recording_.lines.size()) ++next_;
  }
  /// Stops the replay: `what` the game did, against the line at the head.
  void Diverge(const std::string& what);

 private:
  rec::Recording recording_;
  std::string file_;
  size_t next_ = 0;
  long long lastMatched_ = 0;  // frame of the last check that matched
  std::string failure_;
  std::string dataFolder_;
};

}  // namespace hc
