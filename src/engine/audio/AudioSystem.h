#pragma once
// AudioSystem: the engine side of audio. Opens the mixer device (or runs
// silently when there is none), gives each playing source a mixer channel
// (64 to start, doubled when full), advances every source's position by real
// frame time at the start of a frame, and applies volume x listener volume x
// mute at the end of it. Destroyed sources give their channel back.
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class AudioSource;
class SdlPlatform;

class AudioSystem : public EngineSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  /// The current engine's audio system, or null when none is installed.
  static AudioSystem* Current();

  void OnHostMessages() override;
  void OnFrameEnd() override;
  void OnComponentDestroyed(Component* c) override;

  /// False when no device opened: sources still keep time, nothing sounds.
  /// Opens the device on first call.
  bool deviceOpen() { return Device(); }
  int channelCount() const { return static_cast<int>(owners_.size()); }
  int channelsInUse() const;
  /// The mixer's volume (0..128) on the source's channel, -1 without a channel.
  int MixerVolume(const AudioSource& source) const;

 private:
  friend class AudioSource;
  void Start(AudioSource* s);
  void Pause(AudioSource* s);
  void Resume(AudioSource* s);
  void Release(AudioSource* s, bool halt);
  int AcquireChannel(AudioSource* s);
  void Apply(int channel, AudioSource* s);
  void PlayOnMixer(AudioSource* s, bool looping);
  bool Device();

  bool deviceChecked_ = false;
  bool deviceOpen_ = false;
  std::vector<AudioSource*> owners_;  // per mixer channel (grows to the mixer's count when it opens)
  std::vector<int> applied_;          // last volume given to each channel
  int searchFrom_ = 0;                // next channel to try; keeps acquiring O(1) on average
};

/// Adds the AudioSystem to the running game.
void InstallAudioSystem(Engine& engine, SdlPlatform& platform);
/// Registers "AudioSource".
void RegisterAudioComponents();

}  // namespace eng
