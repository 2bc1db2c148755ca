#pragma once
// Starting a level, and leaving one: the rules every screen that starts or
// leaves a level shares (level list, win, lost and pause panels, the play
// scene's next-patient button), and what happens when the play scene it paid
// for cannot be shown.
#include <cstdint>
#include <string>

namespace hc {

/// The one rule for starting level `levelId` for a brawn. With no brawns the
/// stamina panel opens and nothing else changes (the time scale included, so
/// a paused game stays paused). Otherwise the loading scene is asked for and,
/// only once it has accepted, a brawn is spent and time runs at scale 1.
/// Returns whether the scene changes.
bool StartLevelForBrawn(int32_t levelId);
/// Win and lost panels: time scale 1, then the next level (or the same one)
/// by StartLevelForBrawn, with the ad moment AdInGame when it starts.
bool PlayLevelForBrawn(bool nextLevel);
/// Home through "LoadHomeScene".
void GoHomeFromLevel();

/// The play scene has its level set up: the brawn paid for it is spent for good.
void PlaySceneStarted();
/// The play scene paid for could not be shown (`why` goes to the log): the
/// brawn is given back, the player is told, and `sceneToLoad` is loaded
/// ("MenuScene" from the loading scene, "LoadHomeScene" from the play scene).
void PlaySceneFailed(const std::string& why, const char* sceneToLoad);
/// Whether a brawn has been paid for a play scene that has not come up yet (tests).
bool PlaySceneOwed();

}  // namespace hc
