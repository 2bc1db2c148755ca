#pragma once
// The play scene's sound hook: one-shot sounds by resource path
// ("Sounds/pluck"). Until the audio manager takes this over, each call plays
// through a temporary object (tag "TempSounds") that removes itself when the
// clip has ended.
#include <string>

namespace hc {

void PlayGameSound(const std::string& path, float volume = 1.0f);

}  // namespace hc
