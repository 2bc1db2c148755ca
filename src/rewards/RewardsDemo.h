#pragma once
// The reward panels' part of the demo player's walk: on a cold start's menu
// it signs in today, spins the wheel by video (its series of five, when the
// host grants it) and opens one nine-grid box, each through the visible
// buttons, collecting every notice, then closes the panel. In a window the
// grown-up check is not the demo's to pass, so it spins nothing there.
namespace hc {

/// Adds the three errands to the shell's demo walk (once, at registration).
void AddRewardsDemoErrands();

}  // namespace hc
