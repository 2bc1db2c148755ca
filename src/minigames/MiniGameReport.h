#pragma once
// MiniGameReport: how the special tools and mini-games report back to the
// treatment. Each one that finishes writes one log line
// "mini-game done: NAME" (NAME = its component's registered class name) and
// counts its step through the level controller's completion report.
#include <string_view>

namespace eng {
class Component;
}

namespace hc {

class LevelManager;

class MiniGameReport {
 public:
  /// Writes "mini-game done: NAME" for the component that finished.
  static void Done(const eng::Component& finished);
  /// The log line on its own, for callers that know their class name.
  static void Done(std::string_view className);
  /// Steps 1 to 3 of the completion report (phase count, game panel, success
  /// effect when the phase is finished); with `nextStep` also the fourth
  /// (next-phase button, or the camera step after the last phase). False when
  /// there is no level controller (nothing counted).
  static bool Complete(bool nextStep);
  /// The fourth step alone, for steps counted elsewhere (the dressing).
  static void NextStepIfPhaseFinished();
};

}  // namespace hc
