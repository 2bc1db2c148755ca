#pragma once
// SoundFade: lowers the volume of the audio source on its object to 0 over
// `seconds` of real time (sounds play on real time, so a pause does not hold
// a fade), after `delay`; then stops the source and removes the object.
// Game code fades a held tool's sound when it is let go, and every one-shot
// over the end of its clip, so no sound stops at full level.
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
}

namespace hc {

class SoundFade : public eng::Component {
 public:
  float seconds = 0.15f;
  float delay = 0;

  /// Fades `source` out (after `delay`); a fade already running, or due no
  /// later, goes on instead.
  static void FadeOut(eng::AudioSource& source, float seconds, float delay = 0);
  /// Stops a fade on `source`'s object and puts its volume back.
  static void Cancel(eng::AudioSource& source);

  void Update() override;

 private:
  float from_ = -1;  // the volume when the fade began
  float done_ = 0;
};

}  // namespace hc
