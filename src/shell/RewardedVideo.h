#pragma once
// Rewarded videos as the shell asks for them: in a window a grown-up check
// comes first (children's games need one before an ad); headless runs, which
// play scripted hosts, go straight to the host. The same check guards every
// way out of the game (the app installs it as the bridge's LeaveGameGate).
#include <functional>
#include <string>

namespace hc {

/// Which operation a video request names: the test form "TestADShowVideo"
/// (most features) or the normal "ADShowVideo" (the lucky bags).
enum class VideoForm { Test, Normal };

/// Requests a rewarded video with placement `tag`; `done` runs once with the
/// host's answer (true: the reward was earned). If the grown-up check is
/// given up (or cannot be shown), nothing is requested, `done` never runs and
/// `givenUp` runs instead.
void RequestRewardedVideo(const std::string& tag, std::function<void(bool)> done, std::function<void()> givenUp = {},
                          VideoForm form = VideoForm::Test);

namespace ParentalGate {
enum class Mode { Auto, Always, Never };
/// Auto (the default): the check runs when the game is not headless.
void SetMode(Mode mode);
Mode mode();
bool Required();
/// Runs `pass` once a grown-up has passed the check for `what` (at once when
/// none is required); `givenUp` when the check is closed or cannot be shown.
void Ask(const std::string& what, std::function<void()> pass, std::function<void()> givenUp = {});
}  // namespace ParentalGate

}  // namespace hc
