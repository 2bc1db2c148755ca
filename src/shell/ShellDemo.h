#pragma once
// What the demo player taps in the shell: the button a child would press next
// on the topmost shell screen that waits for a tap, or nothing while none
// waits (a screen still opening or closing, the start and loading screens,
// the play scene under its in-game overlay).
//
// The walk through the screens: on the first visit of the main menu it asks
// once for the free-coins video (so a demo run shows a rewarded video, granted
// or refused), closes that offer if it stays open, then plays: the play
// button, the card of the level to play, and "next" on the win panel. With a
// limit of N levels the N-th win panel goes home instead and the walk ends.
#include <optional>
#include <string>

#include "engine/math/Math.h"

namespace hc {

struct ShellDemoTarget {
  eng::Vec2 screen;  // pixels, bottom-left origin
  std::string what;  // "MainPanel/playBtn" and so on, for the log
};

/// The next tap, recorded as done (call once per tap the player makes).
std::optional<ShellDemoTarget> NextShellDemoTap();
/// The level the demo plays from the level list: the profile's next level
/// when it is open, else level 1.
int ShellDemoLevel();
/// What the app asks of the walk.
struct ShellDemoSettings {
  int levels = 0;  // wins before the walk goes home and ends (0: no limit)
};

/// Starts the walk afresh with these settings (a new run, tests).
void ResetShellDemo(const ShellDemoSettings& settings = {});

}  // namespace hc
