#pragma once
// InputState: the per-frame snapshot behind Input (engine-internal; game
// code reads Input). Filled by InputSystem::Snapshot.
#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSource.h"

namespace eng {

struct InputState {
  static constexpr int kButtons = 3;

  bool touchSupported = false;
  bool mousePresent = true;
  std::vector<Touch> touches;
  struct TouchClock {
    double began = 0;
    double changed = 0;
  };
  std::vector<TouchClock> clocks;  // parallel to touches

  // Mouse as seen by Input (real mouse, or the primary touch while one is down).
  Vec2 mousePosition;
  Vec2 mouseDelta;
  Vec2 scroll;
  bool held[kButtons] = {};
  bool down[kButtons] = {};
  bool up[kButtons] = {};
  bool fromTouch = false;

  // Real mouse.
  Vec2 realPosition;
  bool realHeld[kButtons] = {};

  // The finger that drives the mouse; -1 when none.
  int primaryFinger = -1;

  std::set<std::string> keysHeld, keysDown, keysUp;
  float horizontal = 0, vertical = 0;  // smoothed axes

  // Last short tap, for tap counts.
  double lastTapTime = -1e9;
  Vec2 lastTapPosition;
  int lastTapCount = 0;

  /// Builds the next frame from `batch`; events that must wait go to `carried`.
  void Apply(const std::vector<InputEvent>& batch, std::vector<InputEvent>& carried, float dt, double now);
  void Reset() { *this = InputState(); }
};

InputState& CurrentInputState();

}  // namespace eng
