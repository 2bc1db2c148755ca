#pragma once
// AudioSource: plays one clip at a time on a mixer channel. Play starts from
// the beginning (a new Play cuts the previous one); Pause keeps the position.
// Playback runs on real time, ignoring the time scale, and the position is
// kept by the AudioSystem's own clock so it is the same with or without a
// sound card (the dummy driver in tests sees what plays and when it ends).
// Needs an AudioSystem on the engine (InstallAudioSystem).
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"

namespace eng {

template <class T>
class TypeBuilder;
class AudioSystem;

class AudioSource : public Component {
 public:
  AssetRef<AudioClip> clip;
  float volume = 1.0f;  ///< 0..1, times the listener volume
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;  ///< plays when enabled
  float spatialBlend = 0.0f;  ///< kept for data; sound is always 2D

  /// From the beginning of `clip`; a warning and nothing else without a clip or on a disabled source.
  void Play();
  /// Holds the position; isPlaying turns false. No effect unless playing.
  void Pause();
  /// Continues a paused source; no effect otherwise.
  void UnPause();
  /// Ends playback and frees the channel; the position goes back to 0.
  void Stop();

  /// True while sounding: false when stopped, paused, or a non-looping clip has ended.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  /// Position in seconds within the clip.
  float time() const { return static_cast<float>(time_); }
  /// What the mixer is given: volume x listener volume, 0 when muted (0..1).
  float effectiveVolume() const;
  /// Mixer channel while playing or paused, -1 otherwise.
  int channel() const { return channel_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<AudioSource>& t);

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };
  State state_ = State::Stopped;
  double time_ = 0;
  int channel_ = -1;
  bool startedLooping_ = false;        // how the mixer was told to play it
  std::shared_ptr<AudioClip> playing_;  // the clip given to the mixer
};

}  // namespace eng
