#pragma once
// The scene-changing actions the win, lost and pause panels share. Each sets
// the time scale back to 1 first.
namespace hc {

/// Spends a brawn and plays `nextLevel` (or the same level) through the
/// loading scene; with no brawns the stamina panel opens instead. Returns
/// whether the scene changes.
bool PlayLevelForBrawn(bool nextLevel);
/// Home through "LoadHomeScene".
void GoHomeFromLevel();

}  // namespace hc
