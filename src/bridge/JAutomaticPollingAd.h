#pragma once
// JAutomaticPollingAd: a button the host can switch on (SetAutoVideoAd) that
// offers a rewarded video, and shows itself again CycleTime seconds after
// each answer.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class JAutomaticPollingAd : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> button;
  int32_t CycleTime = 0;

  /// Shows or hides the button and reads the cycle in whole seconds; a time
  /// that is no decimal integer keeps the previous cycle (with a log line).
  void OnChengeShow(bool show, const std::string& time);
  /// The button's click: hide it and ask for a rewarded video.
  void ShowReward();

  void Start() override;
  static void Reflect(eng::TypeBuilder<JAutomaticPollingAd>& t);

 private:
  eng::Routine WaitCycle();
  void SetButton(bool show);
  eng::RoutineHandle wait_;
};

}  // namespace hc
