/*
 * Runs a volume fade whose whole state sits in one reusable component per sound object: FadeOut
 * arms it, Update lowers the volume frame by frame, and Cancel disarms it. A from_ below 0 means
 * the lowering has not begun.
 */
#include "audio/SoundFade.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace hc {

void SoundFade::FadeOut(eng::AudioSource& source, float seconds, float delay) {
  eng::SceneObject* obj = source.gameObject();
  auto* fade = obj->GetComponent<SoundFade>();
  // A fade that already runs, or starts no later, stands; a later one gives way.
  if (fade && fade->enabled() && (fade->from_ >= 0 || fade->delay <= delay)) return;
  if (!fade) fade = obj->AddComponent<SoundFade>();
  fade->seconds = seconds;
  fade->delay = delay;
  fade->from_ = -1;
  fade->done_ = 0;
  fade->SetEnabled(true);
}

void SoundFade::Cancel(eng::AudioSource& source) {
  auto* fade = source.gameObject()->GetComponent<SoundFade>();
  if (!fade || !fade->enabled()) return;
  // While the delay still runs from_ is -1 and the volume is untouched, so there is nothing to put
  // back.
  if (fade->from_ >= 0) source.volume = fade->from_;
  fade->SetEnabled(false);
}

void SoundFade::Update() {
  auto* source = GetComponent<eng::AudioSource>();
  if (!source) return;
  const float dt = eng::Time::unscaledDeltaTime();
  if (delay > 0) {
    delay -= dt;
    return;
  }
  if (from_ < 0) from_ = source->volume;
  done_ += dt;
  // With seconds 0.2 and done_ 0.05, left is 0.75; a duration of 0 ends the fade at once without
  // dividing by zero.
  const float left = seconds > 0 ? std::max(0.0f, 1.0f - done_ / seconds) : 0.0f;
  source->volume = from_ * left;
  if (left > 0) return;
  source->Stop();
  eng::Engine::Current()->Destroy(gameObject());
}

}  // namespace hc
