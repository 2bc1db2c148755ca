#pragma once
// ScriptInput (--input-script FILE): input events written by hand (taps,
// drags, keys at frames; see app/recording.md), given on their frames beside
// the live input.
#include <memory>
#include <vector>

#include "app/RecordFile.h"
#include "engine/input/InputSource.h"

namespace hc {

class ScriptInputSource : public eng::InputSource {
 public:
  /// `events`: input lines ordered by frame. `base` (may be null): the live input.
  ScriptInputSource(std::vector<rec::Line> events, std::unique_ptr<eng::InputSource> base);
  void Poll(std::vector<eng::InputEvent>& out) override;
  bool touchSupported() const override { return true; }  // the script's fingers are touches
  bool mousePresent() const override { return !base_ || base_->mousePresent(); }
  /// Events not given yet.
  size_t pending() const { return events_.size() - next_; }

 private:
  std::vector<rec::Line> events_;
  size_t next_ = 0;
  std::unique_ptr<eng::InputSource> base_;
};

}  // namespace hc
