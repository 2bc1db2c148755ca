// Connects the treatment game to the shell's services (the treatment does not
// include the shell, which includes it). Runs with the component registration.
#include "shell/ResultActions.h"
#include "shell/RewardedVideo.h"
#include "treatment/LevelManager.h"

namespace hc {

void ConnectTreatmentServices() {
  RewardedVideoRequester() = [](const std::string& tag, std::function<void(bool)> done) {
    RequestRewardedVideo(tag, std::move(done));
  };
  NextPatientRequester() = [] { PlayLevelForBrawn(true); };
}

}  // namespace hc
