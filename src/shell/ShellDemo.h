#pragma once
// What the demo player taps in the shell: the button a child would press next
// on the topmost shell screen that waits for a tap, or nothing while none
// waits (a screen still opening or closing, the start and loading screens,
// the play scene under its in-game overlay).
//
// The walk through the screens: on the first visit of the main menu it asks
// once for the free-coins video (so a demo run shows a rewarded video, granted
// or refused), closes that offer if it stays open, runs the errands other
// subsystems added (the reward panels: open, play, close), then plays: the play
// button, the card of the level to play, and "next" on the win panel (the
// first win panel's share button before it, where no grown-up check is asked). With a
// limit of N levels the N-th win panel goes home instead and the walk ends.
#include <functional>
#include <optional>
#include <string>

#include "engine/math/Math.h"

namespace eng {
class SceneObject;
}

namespace hc {

class BasePanel;
class MainPanel;

struct ShellDemoTarget {
  eng::Vec2 screen;  // pixels, bottom-left origin
  std::string what;  // "MainPanel/playBtn" and so on, for the log
};

/// The middle of a visible, interactable control as a tap; none otherwise.
std::optional<ShellDemoTarget> ShellDemoTapOn(const eng::SceneObject* obj, std::string what);

/// What an errand wants on the topmost panel.
struct ShellDemoStep {
  bool mine = false;                   // the panel is the errand's: the walk asks nobody else
  std::optional<ShellDemoTarget> tap;  // none while it waits (a spin, a video)
};

/// A visit that another subsystem adds to the walk, made once per run on the
/// main menu between the free-coins video and playing.
struct ShellDemoErrand {
  std::string name;
  /// The entry on the main menu that opens its panel (null or hidden: the errand is skipped).
  std::function<eng::SceneObject*(MainPanel& menu)> entry;
  /// The step on the topmost panel; `done` starts false for each run and is
  /// set by the errand once it has played its part (then it closes its panel).
  std::function<ShellDemoStep(BasePanel& top, bool& done)> onPanel;
};

/// Adds an errand (once, at registration); errands run in the order added.
void AddShellDemoErrand(ShellDemoErrand errand);

/// A screen the host may start at any moment, over anything (the lucky
/// bags). A finger of its own taps it, also while a level plays under it (the
/// game is paused then); the main walk waits while one is on top.
struct ShellDemoInterrupt {
  std::string name;
  /// The step on the topmost panel: `mine` when the panel is this one's; no side effects.
  std::function<ShellDemoStep(BasePanel& top)> onPanel;
};

/// Adds an interrupt (once, at registration).
void AddShellDemoInterrupt(ShellDemoInterrupt interrupt);
/// The next tap on a host-started screen on top; none while none is (or it still moves).
std::optional<ShellDemoTarget> NextShellDemoInterruptTap();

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
