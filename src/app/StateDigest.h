#pragma once
// StateDigest: what the game is at the end of a frame, in 16 hex digits, for
// the checks a recording writes once a second: the random generator's state and
// every scene object's name, active flag, transform and rect size. A replay that goes
// another way differs here within a second, long before the profile does.
#include <string>

namespace eng {
class Engine;
class SceneObject;
}  // namespace eng

namespace hc {

/// Frames between two checks in a recording.
constexpr long long kCheckEveryFrames = 60;

/// The digest of the engine's scenes and random numbers; `skip` (and what it
/// holds) is left out: the demo player, which a replay runs without.
std::string StateDigest(const eng::Engine& engine, const eng::SceneObject* skip);

}  // namespace hc
