#pragma once
// The play scene's sounds by resource path ("Sounds/pluck"), through the
// audio manager (sound switch, volume) when there is one, directly otherwise
// (a play scene run on its own, tests). Temporary objects carry them (tag
// "TempSounds") and go away when they are done.
//
// - PlayGameSound: a one-shot; it fades out over the end of its clip, so no
//   sound stops at full level.
// - ToolSound: a held tool's work sound, one voice per tool that never
//   overlaps itself: loop material loops, other clips start again once they
//   have ended; it fades out when the tool stops working.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace hc {

/// Seconds over which a one-shot fades out at the end of its clip.
inline constexpr float kOneShotEndFade = 0.06f;

void PlayGameSound(const std::string& path, float volume = 1.0f);

class ToolSound {
 public:
  /// Seconds of the fade when the tool stops working.
  static constexpr float kReleaseFade = 0.15f;

  /// Keeps `path` sounding while the tool works: a sound still playing (or
  /// fading) goes on; a silent one starts again, but not sooner than `gap`
  /// seconds after its last start.
  void Keep(const std::string& path, float volume, bool loop, float gap);
  /// Fades the sound out; nothing when it is silent.
  void Release();
  /// The sound's source while it lives (tests).
  eng::AudioSource* source() const { return source_.get(); }

 private:
  eng::Ref<eng::AudioSource> source_;
  double startedAt_ = -1e9;  // real time of the last start
  bool released_ = false;    // fading out after the work stopped
};

}  // namespace hc
