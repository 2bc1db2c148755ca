/*
 * Keeps the playback state of one source and passes each change to the current AudioSystem, which
 * owns the mixer channels and advances time_. The state changes here even when no system is
 * installed. Disabling or destroying a source goes through Stop, so its channel is given back.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

namespace eng {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Method("Play", &AudioSource::Play)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("Stop", &AudioSource::Stop);
}

// Both factors are clamped before multiplying, so the result stays within 0..1: volume 2 with a
// listener volume of 0.5 gives 0.5.
float AudioSource::effectiveVolume() const {
  return mute ? 0.0f : Clamp01(volume) * Clamp01(AudioListener::volume);
}

void AudioSource::Play() {
  std::shared_ptr<AudioClip> c = clip.shared();
  if (!c) {
    Log::Warning("AudioSource on \"", name(), "\": Play without a clip",
                 clip.path().empty() ? "" : " (\"" + clip.path() + "\" did not load)");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on \"", name(), "\": cannot play while the source or its object is inactive");
    return;
  }
  // Set before Start, which takes the samples from playing_. This reference also keeps the old
  // clip alive when clip is reassigned, until the AudioSystem sees the difference at frame end and
  // stops the source.
  playing_ = std::move(c);
  time_ = 0;
  state_ = State::Playing;
  if (AudioSystem* system = AudioSystem::Current()) {
    system->Start(this);
  } else {
    static bool warned = false;
    if (!warned) Log::Warning("AudioSource.Play with no AudioSystem installed: nothing sounds and positions do not advance");
    warned = true;
  }
}

void AudioSource::Pause() {
  // The channel stays taken while paused, and time_ holds because the AudioSystem advances only
  // playing sources.
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  if (AudioSystem* system = AudioSystem::Current()) system->Pause(this);
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  if (AudioSystem* system = AudioSystem::Current()) system->Resume(this);
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  time_ = 0;
  playing_.reset();
  // Release returns early for a source without a channel, so stopping twice is harmless.
  if (AudioSystem* system = AudioSystem::Current()) system->Release(this, true);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

// A disabled or deactivated source falls silent, as it would when destroyed.
void AudioSource::OnDisable() {
  if (state_ != State::Stopped) Stop();
}

void AudioSource::OnDestroy() {
  if (state_ != State::Stopped) Stop();
}

}  // namespace eng
