#pragma once
// LeaveGameGate: every tap that leaves the game for somewhere outside it (a
// click on an ad, a download, more games, the privacy page) passes the
// grown-ups' check first. A children's game never sends a child out alone.
//
// The bridge does not know the check itself: the app installs the shell's.
#include <functional>
#include <string>

namespace hc {

class LeaveGameGate {
 public:
  /// A grown-up check for `what`: runs `pass` once it is passed, never when it is given up.
  using Check = std::function<void(const std::string& what, std::function<void()> pass)>;

  /// Installs the check; returns the one it replaces (null: none).
  static Check Install(Check check);
  /// Runs `pass` once the installed check lets `what` through. With no check
  /// installed, headless runs (scripted hosts) go straight on and a window
  /// lets nothing out (logged).
  static void Through(const std::string& what, std::function<void()> pass);
};

}  // namespace hc
