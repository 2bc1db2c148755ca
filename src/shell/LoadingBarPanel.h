#pragma once
// LoadingBarPanel: what the start and loading panels share: a full-screen
// background the host may replace, a progress bar whose fill and caption fade
// in, and the run that fills the bar in two steps of `loadSpeed` seconds.
#include <functional>

#include "engine/routine/Routine.h"
#include "shell/BasePanel.h"

namespace eng {
class Image;
class Slider;
class Text;
}  // namespace eng

namespace hc {

class LoadingBarPanel : public BasePanel {
 public:
  eng::Ref<eng::Slider> slider;
  eng::Ref<eng::Image> bgImg;
  eng::Ref<eng::Image> fillImg;
  eng::Ref<eng::Text> loadText;
  float loadSpeed = 1.0f;

  static constexpr float kFirstStep = 0.6f;
  static constexpr float kWaitSeconds = 0.5f;
  static constexpr float kFadeSeconds = 1.0f;

  /// Bar at 0 and hidden, background opaque black, fill and caption transparent white.
  void ResetLook();
  /// Asks the host for customised picture `index`; `missingLog` is written when none comes.
  void RequestPicture(int index, const char* gotLog, const char* missingLog, bool blackWhenMissing);
  /// Whether a progress run is going (tests).
  bool running() const { return running_; }

  static void Reflect(eng::TypeBuilder<LoadingBarPanel>& t);

 protected:
  /// Waits 0.5 s of real time, then fades in and fills the bar; `done` runs when it is full.
  eng::Routine ProgressRun(std::function<void()> done);

 private:
  bool running_ = false;
};

}  // namespace hc
