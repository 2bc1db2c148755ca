#pragma once
// BKMusic: the single audio manager of the process. One music channel for the
// background music, one click channel for indexed button clips, and one
// temporary object per one-shot, looping, timed or voice sound, kept in
// soundObjects so they can be found, re-levelled, paused and removed.
//
// Two volume levels (music and sound, 0..1) live under the store keys
// "MusicValue" and "SoundValue"; the profile's on/off switches
// (BrawnManager MusicValue / SoundValue) gate starting music and most sounds.
//
// It sits on an object of the start scene, survives scene changes and is
// reached through BKMusic::instance(); a later copy destroys itself.
// Temporary sound objects are made in the active scene (tag "TempSounds"), so
// a scene change takes them away; their list entries are skipped from then on.
//
//   if (auto* music = hc::BKMusic::instance()) music->PlaySound("Sounds/Button");
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/routine/Routine.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class BKMusic : public eng::Component {
 public:
  /// The live manager, or null before the start scene made one.
  static BKMusic* instance() { return instance_.get(); }

  // --- fields (scene data may set bgmClip, BtnClips, talkVoiceRes)
  eng::AssetRef<eng::AudioClip> bgmClip;
  std::vector<eng::AssetRef<eng::AudioClip>> BtnClips;
  /// Volume levels 0..1; plain fields, set directly without clamping or storing.
  float SoundValue = 1.0f;
  float MusicValue = 1.0f;
  eng::Ref<eng::AudioSource> _bgmSource;
  eng::Ref<eng::AudioSource> _btnSource;
  /// Voice clip names relative to "Sounds/".
  std::vector<std::string> talkVoiceRes;
  /// Once true, voice chains end after their current clip.
  bool isStopVoice = false;
  /// Every temporary sound object made and not yet removed (entries may be gone).
  std::vector<eng::Ref<eng::SceneObject>> soundObjects;

  static constexpr const char* kTempTag = "TempSounds";
  static constexpr const char* kMusicKey = "MusicValue";
  static constexpr const char* kSoundKey = "SoundValue";

  void Awake() override;
  void Update() override;

  // --- music
  /// Gated by the music switch. Loads `res` and plays it from the beginning.
  void PlayMusic(const std::string& res);
  void PlayBackgroundMusic();
  /// The argument is not used.
  void StopMusic(const std::string& res);
  /// Stops and mutes the music channel.
  void StopBackgroundMusic();

  // --- sounds
  /// Entry `num` of BtnClips on the click channel (cuts the previous click); not gated.
  void PlaySound(int num);
  /// Gated. One-shot "SoundTemp_" + res, removed at clip length + 0.1 s.
  void PlaySound(const std::string& res);
  /// PlaySound(res) that hands back the new sound's source (null when gated or missing).
  eng::AudioSource* PlayOneShot(const std::string& res);
  /// Gated. "TimedSound_" + res, loaded asynchronously, removed after desTime seconds.
  void PlaySound(const std::string& res, float desTime);
  /// Gated. A sound its caller keeps and ends itself (a held tool's work
  /// sound): "HeldSound_" + res, looping or not; a non-looping one is removed
  /// at clip length + 0.1 s. Null when gated or missing.
  eng::AudioSource* PlayHeldSound(const std::string& res, bool loop);
  /// Gated. Looping "LoopSound_" + res.
  void PlayLoopingSound(const std::string& res);
  /// Not gated. Looping "LoopSound_" + res, loaded asynchronously.
  void PlaySound1(const std::string& res);
  /// Stops and removes the first looping sound named exactly "LoopSound_" + res.
  void stopSound(const std::string& res);
  /// Stops and removes every looping sound whose name ends with "LoopSound_" + res.
  void stopSound1(const std::string& res);

  // --- voices
  /// A chain of random voices from talkVoiceRes ("Sounds/" + name).
  void PlayVoice();
  /// A chain of random voices from the given clips.
  void PlayVoice(const std::vector<std::shared_ptr<eng::AudioClip>>& audioClips);
  /// Ends every voice and every pending routine of the manager; later chains play one voice each.
  void ClaerVoice();

  // --- silencing and volumes
  /// Pauses everything and sets the listener and both volume fields to 0.
  void StopSounds();
  /// Undoes StopSounds: listener back to 1, sources resumed, volumes restored.
  void OpenSounds();
  /// Clamps to 0..1, stores under "MusicValue" and re-levels music and looping sounds.
  void ChangeMusicValue(float value);
  /// Clamps to 0..1, stores under "SoundValue", re-levels non-looping sounds, then ClaerVoice.
  void ChangeSoundValue(float value);

  /// Live objects of soundObjects (tests and tools).
  std::vector<eng::SceneObject*> LiveSoundObjects() const;

  static void Reflect(eng::TypeBuilder<BKMusic>& t);

 private:
  // Music is read on a worker the first time, so starting a scene does not wait for the disk.
  std::shared_ptr<eng::AsyncLoad<eng::AudioClip>> pendingMusic_;
  std::string pendingMusicRes_;
  eng::SceneObject* MakeSoundObject(const std::string& name, const std::shared_ptr<eng::AudioClip>& clip, bool loop);
  // Gated, synchronous load; one played once is removed at clip length + 0.1 s.
  eng::AudioSource* PlayTemporary(const char* prefix, const std::string& res, bool loop);
  void AddSoundObject(eng::SceneObject* obj);
  void PruneSoundObjects();
  eng::Routine TimedSoundRoutine(std::string res, float desTime);
  eng::Routine LoopSoundRoutine(std::string res);
  // fromClips false: picks from talkVoiceRes and loads; true: picks from audioClips.
  eng::Routine VoiceChain(bool fromClips, std::vector<std::shared_ptr<eng::AudioClip>> audioClips);

  static inline eng::Ref<BKMusic> instance_;
  // Volumes before StopSounds, put back by OpenSounds.
  bool soundsStopped_ = false;
  float stoppedMusicValue_ = 1.0f;
  float stoppedSoundValue_ = 1.0f;
};

/// True when the profile's switch is off (BrawnManager::SwitchOn; the read refreshes the profile).
bool MusicSwitchOff();
bool SoundSwitchOff();

/// Game code's one-shot by resource path: BKMusic::PlaySound(res) with the
/// sound's volume scaled by volumeScale (0..1). False only when no manager
/// exists (scenes run without the start scene), so the caller can play the
/// sound another way; with the sound switch off it plays nothing and is true.
/// `played` (when given) receives the new sound's source, or null.
bool PlayThroughManager(const std::string& res, float volumeScale = 1.0f, eng::AudioSource** played = nullptr);

/// Registers BKMusic.
void RegisterGameAudioComponents();

}  // namespace hc
