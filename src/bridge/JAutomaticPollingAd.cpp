/*
 * Runs a repeating offer: a click hides the button and requests a video, the answer starts a wait,
 * and the end of the wait shows the button again through OnChengeShow. CycleTime sets the length
 * of that wait.
 */
#include "bridge/JAutomaticPollingAd.h"

#include "bridge/ClientIdeSystem.h"
#include "bridge/HostPayload.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

namespace hc {

void JAutomaticPollingAd::Reflect(eng::TypeBuilder<JAutomaticPollingAd>& t) {
  t.Field("button", &JAutomaticPollingAd::button)
      .Field("CycleTime", &JAutomaticPollingAd::CycleTime)
      .Method("ShowReward", &JAutomaticPollingAd::ShowReward);
}

void JAutomaticPollingAd::Start() { SetButton(false); }

void JAutomaticPollingAd::SetButton(bool show) {
  if (eng::SceneObject* b = button.get()) {
    b->SetActive(show);
  } else {
    eng::Log::Error("JAutomaticPollingAd on \"", name(), "\": no button set");
  }
}

void JAutomaticPollingAd::OnChengeShow(bool show, const std::string& time) {
  SetButton(show);
  // A cycle that is no number keeps the last good one instead of failing half-way.
  if (auto seconds = ParseDecimalInt(time)) {
    CycleTime = *seconds;
  } else {
    eng::Log::Warning("JAutomaticPollingAd: cycle time \"", time.substr(0, 32), "\" is no whole number; keeping ",
                      CycleTime, " s");
  }
}

void JAutomaticPollingAd::ShowReward() {
  SetButton(false);
  // The answer's value is ignored, so a refused or failed video starts the wait as well.
  ClientIdeSystem::Control("ADShowVideo", "Get rewards directly", ClientIdeSystem::BoolCallback(this, [this](bool) {
    // Stopping the earlier wait first keeps a single timer running.
    StopRoutine(wait_);
    wait_ = StartRoutine(WaitCycle());
  }));
}

eng::Routine JAutomaticPollingAd::WaitCycle() {
  co_await eng::WaitSeconds(static_cast<float>(CycleTime));
  // CycleTime is read again after the wait, so a change to 0 meanwhile keeps the button hidden.
  if (CycleTime >= 1) OnChengeShow(true, std::to_string(CycleTime));
}

}  // namespace hc
