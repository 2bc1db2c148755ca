/*
 * Plays music, button clicks, sound effects and voices. Music and clicks use two sources on the
 * manager's own object; each other sound gets a scene object, tracked in soundObjects, whose name
 * prefix tells the later stop and volume calls what kind it is. Music loads are finished by
 * Update, while timed sounds, PlaySound1 loops and voices from resource paths wait for theirs in
 * routines. StopSounds puts the two levels aside and silences everything, and OpenSounds brings
 * them back.
 */
#include "audio/BKMusic.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/storage/Settings.h"
#include "profile/BrawnManager.h"

namespace hc {

using eng::AudioClip;
using eng::AudioSource;
using eng::Log::Error;
using eng::Log::Info;
using eng::Log::Warning;
using eng::SceneObject;

namespace {

// Put before the talkVoiceRes entries only; the other methods hand the caller's path to Resources
// as it is.
constexpr const char* kSoundsFolder = "Sounds/";
// The prefixes are more than labels: kLoopPrefix is what the stop methods and ChangeMusicValue
// look for, and kVoicePrefix is how voices are cleared or left out of volume changes.
constexpr const char* kOneShotPrefix = "SoundTemp_";
constexpr const char* kLoopPrefix = "LoopSound_";
constexpr const char* kTimedPrefix = "TimedSound_";
constexpr const char* kHeldPrefix = "HeldSound_";
constexpr const char* kVoicePrefix = "Voice_";

AudioSource* SourceOf(SceneObject* obj) { return obj ? obj->GetComponent<AudioSource>() : nullptr; }

bool StartsWith(const std::string& s, const char* prefix) { return s.starts_with(prefix); }

// A stored volume from an older or damaged store may be out of range.
float StoredVolume(const char* key) {
  float v = eng::Prefs::GetFloat(key, 1.0f);
  // Tested before the range, because NaN compares false with both bounds and would slip through.
  if (!std::isfinite(v)) {
    Warning("BKMusic: stored volume \"", key, "\" is not a number; using 1");
    return 1.0f;
  }
  if (v < 0.0f || v > 1.0f) {
    Warning("BKMusic: stored volume \"", key, "\" = ", v, " is outside 0..1; clamped");
    return std::clamp(v, 0.0f, 1.0f);
  }
  return v;
}

// NaN and both infinities become 0, so a broken value is silent rather than loud; std::clamp alone
// would let NaN pass.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

// The switches are asked anew at each call and are separate from the volume levels, which stay as
// they are when a switch is off.
bool MusicSwitchOff() { return !BrawnManager::instance().MusicOn(); }
bool SoundSwitchOff() { return !BrawnManager::instance().SoundOn(); }

// ------------------------------------------------------------------ creation

void BKMusic::Awake() {
  // A second manager, such as one from a reloaded scene, removes its own object and returns before
  // it touches instance_ or adds sources, so the first one's music goes on.
  if (BKMusic* live = instance_.get(); live && live != this) {
    eng::Engine::Current()->Destroy(gameObject());
    return;
  }
  instance_ = this;
  eng::Engine::Current()->DontDestroyOnLoad(gameObject());

  AudioSource* bgm = gameObject()->AddComponent<AudioSource>();
  bgm->loop = true;
  bgm->playOnAwake = false;
  bgm->spatialBlend = 0;
  _bgmSource = bgm;
  AudioSource* btn = gameObject()->AddComponent<AudioSource>();
  btn->loop = false;
  btn->playOnAwake = false;
  btn->spatialBlend = 0;
  _btnSource = btn;

  // Without a stored key the field keeps the value it already has. Both levels must be settled
  // before they are copied to the sources below.
  if (eng::Prefs::HasKey(kMusicKey)) MusicValue = StoredVolume(kMusicKey);
  if (eng::Prefs::HasKey(kSoundKey)) SoundValue = StoredVolume(kSoundKey);
  bgm->volume = MusicValue;
  btn->volume = SoundValue;
}

// ------------------------------------------------------------------ music

void BKMusic::PlayMusic(const std::string& res) {
  Info("播放音乐");
  if (MusicSwitchOff()) return;
  // Replaces a request still loading, so of two quick calls only the later one gets to play. With
  // the switch off, the code returns before this and leaves an earlier request alone.
  pendingMusic_ = eng::Resources::LoadAsync<AudioClip>(res);
  pendingMusicRes_ = res;
  Update();  // a cached clip starts at once
}

void BKMusic::Update() {
  if (!pendingMusic_ || !pendingMusic_->done()) return;
  auto clip = pendingMusic_->asset();
  std::string res = pendingMusicRes_;
  // Cleared before the clip is checked, so a failed load is reported once instead of every frame.
  // After a failure bgmClip is unchanged and the music already playing goes on.
  pendingMusic_.reset();
  if (!clip) {
    Error("无法加载音乐资源: ", res);
    return;
  }
  bgmClip = eng::AssetRef<AudioClip>(clip);
  PlayBackgroundMusic();
}

void BKMusic::PlayBackgroundMusic() {
  if (!bgmClip) {
    Warning("无法播放背景音乐：没有设置bgmClip");
    return;
  }
  AudioSource* bgm = _bgmSource.get();
  if (!bgm) return;
  bgm->clip = bgmClip;
  bgm->volume = MusicValue;
  // Lifts the mute that StopBackgroundMusic leaves behind; without this, music restarted after a
  // stop would stay silent.
  bgm->mute = false;
  bgm->Play();
  Info("播放背景音乐: ", bgmClip->name());
}

// The name is ignored: whatever background music is set gets stopped.
void BKMusic::StopMusic(const std::string& /*res*/) {
  Info("停止播放音乐");
  StopBackgroundMusic();
}

void BKMusic::StopBackgroundMusic() {
  // Comes before the bgmClip check so that a first track still loading is dropped too; otherwise
  // Update would start it after the stop.
  pendingMusic_.reset();
  if (!bgmClip) {
    Warning("无法停止播放背景音乐：没有设置bgmClip");
    return;
  }
  AudioSource* bgm = _bgmSource.get();
  if (!bgm) return;
  bgm->volume = MusicValue;
  // The mute stays on after the stop. The source keeps its clip, so OpenSounds may call Play on
  // it, and the mute then keeps it unheard until PlayBackgroundMusic runs.
  bgm->mute = true;
  bgm->Stop();
  Info("停止播放背景音乐: ", bgmClip->name());
}

// ------------------------------------------------------------------ sounds

void BKMusic::PlaySound(int num) {
  AudioSource* btn = _btnSource.get();
  // The range is tested before the cast, which would turn a negative number into a huge index. An
  // empty slot in BtnClips ends in the warning as well. All clicks share one source, so a new
  // click replaces the clip of the one before.
  if (num >= 0 && num < static_cast<int>(BtnClips.size()) && BtnClips[static_cast<size_t>(num)] && btn) {
    const auto& clip = BtnClips[static_cast<size_t>(num)];
    btn->clip = clip;
    btn->volume = SoundValue;
    btn->Play();
    Info("播放按钮音效: ", clip->name());
    return;
  }
  Warning("按钮音效索引无效或未设置: ", num);
}

// Starts the sound at the current SoundValue and adds it to the tracked list, but sets no end for
// it: the caller must schedule the destruction, or leave a loop to be stopped by name.
SceneObject* BKMusic::MakeSoundObject(const std::string& name, const std::shared_ptr<AudioClip>& clip, bool loop) {
  SceneObject* obj = eng::Engine::Current()->CreateObject(name);
  obj->SetTag(kTempTag);
  AudioSource* src = obj->AddComponent<AudioSource>();
  src->clip = eng::AssetRef<AudioClip>(clip);
  src->volume = SoundValue;
  src->loop = loop;
  src->playOnAwake = false;
  src->spatialBlend = 0;
  src->Play();
  AddSoundObject(obj);
  return obj;
}

void BKMusic::AddSoundObject(SceneObject* obj) {
  // Finished one-shots would otherwise pile up for the whole session.
  PruneSoundObjects();
  soundObjects.emplace_back(obj);
}

void BKMusic::PruneSoundObjects() {
  // An entry tests false once its object is gone.
  std::erase_if(soundObjects, [](const eng::Ref<SceneObject>& r) { return !r; });
}

// Skips dead entries without erasing them, as the method is const. The pointers are plain ones, so
// use them at once rather than keep them.
std::vector<SceneObject*> BKMusic::LiveSoundObjects() const {
  std::vector<SceneObject*> out;
  for (const auto& r : soundObjects)
    if (SceneObject* o = r.get()) out.push_back(o);
  return out;
}

void BKMusic::PlaySound(const std::string& res) { PlayOneShot(res); }

AudioSource* BKMusic::PlayOneShot(const std::string& res) { return PlayTemporary(kOneShotPrefix, res, false); }

// A held loop gets no scheduled end, and its prefix keeps stopSound and stopSound1 from finding
// it, so the caller has to end it through the returned source. Null means that the switch is off
// or the load failed.
AudioSource* BKMusic::PlayHeldSound(const std::string& res, bool loop) { return PlayTemporary(kHeldPrefix, res, loop); }

AudioSource* BKMusic::PlayTemporary(const char* prefix, const std::string& res, bool loop) {
  if (SoundSwitchOff()) return nullptr;
  std::shared_ptr<AudioClip> clip = eng::Resources::Load<AudioClip>(res);
  if (!clip) {
    Error("无法加载音效资源: ", res);
    return nullptr;
  }
  SceneObject* obj = MakeSoundObject(prefix + res, clip, loop);
  // The extra 0.1 s keeps the end of the clip from being cut: a 2 s clip's object goes after 2.1
  // s. A loop has no end to schedule.
  if (!loop) eng::Engine::Current()->Destroy(obj, clip->length() + 0.1f);
  return SourceOf(obj);
}

// The result says whether a manager exists, not whether anything sounds: with the switch off or
// the clip missing it is still true and *played is null. The scale multiplies the current level,
// so SoundValue 0.8 with scale 0.5 plays at 0.4.
bool PlayThroughManager(const std::string& res, float volumeScale, AudioSource** played) {
  if (played) *played = nullptr;
  BKMusic* music = BKMusic::instance();
  if (!music) return false;
  AudioSource* src = music->PlayOneShot(res);
  if (src) src->volume *= Clamp01(volumeScale);
  if (played) *played = src;
  return true;
}

void BKMusic::PlaySound(const std::string& res, float desTime) {
  if (SoundSwitchOff()) return;
  StartRoutine(TimedSoundRoutine(res, desTime));
}

// `res` is taken by value because the routine goes on after the caller's string may be gone.
eng::Routine BKMusic::TimedSoundRoutine(std::string res, float desTime) {
  auto request = eng::Resources::LoadAsync<AudioClip>(res);
  co_await eng::WaitUntil([&] { return request->done(); });
  std::shared_ptr<AudioClip> clip = request->asset();
  if (!clip) {
    Error("无法加载音效资源: ", res);
    co_return;
  }
  SceneObject* obj = MakeSoundObject(kTimedPrefix + res, clip, false);
  // desTime counts from the start of playback, not from the request. A longer clip is cut off;
  // after a shorter one the silent object stays until the time is up.
  eng::Engine::Current()->Destroy(obj, desTime);
}

void BKMusic::PlayLoopingSound(const std::string& res) {
  if (SoundSwitchOff()) return;
  std::shared_ptr<AudioClip> clip = eng::Resources::Load<AudioClip>(res);
  if (!clip) {
    Error("无法加载循环音效资源: ", res);
    return;
  }
  MakeSoundObject(kLoopPrefix + res, clip, true);
}

// Loads in the background, unlike PlayLoopingSound, but names its object the same way, so the same
// stop calls work for both.
void BKMusic::PlaySound1(const std::string& res) { StartRoutine(LoopSoundRoutine(res)); }

eng::Routine BKMusic::LoopSoundRoutine(std::string res) {
  auto request = eng::Resources::LoadAsync<AudioClip>(res);
  // Waits at least one frame, even when the clip is ready at once.
  do {
    co_await eng::NextFrame();
  } while (!request->done());
  std::shared_ptr<AudioClip> clip = request->asset();
  if (!clip) {
    Error("无法加载循环音效资源: ", res);
    co_return;
  }
  MakeSoundObject(kLoopPrefix + res, clip, true);
}

void BKMusic::stopSound(const std::string& res) {
  // Exact name: stopping "A" must not stop the looping sound of "AB".
  const std::string name = kLoopPrefix + res;
  // Iterates over a copy because the loop body erases from soundObjects.
  auto walk = soundObjects;
  for (const auto& r : walk) {
    SceneObject* obj = r.get();
    if (!obj || obj->name() != name) continue;
    if (AudioSource* src = SourceOf(obj); src && src->isPlaying()) src->Stop();
    eng::Engine::Current()->Destroy(obj);
    // Dropped at once, so a second call with the same name finds the next loop rather than this
    // one. Each call stops one loop at most.
    std::erase_if(soundObjects, [obj](const eng::Ref<SceneObject>& e) { return e.raw() == obj; });
    return;
  }
}

// Stops every match, not just the first, and accepts names with more text before the prefix. Since
// the suffix includes the prefix, "A" matches "LoopSound_A" but not "LoopSound_AB".
void BKMusic::stopSound1(const std::string& res) {
  const std::string suffix = kLoopPrefix + res;
  auto walk = soundObjects;
  for (const auto& r : walk) {
    SceneObject* obj = r.get();
    if (!obj || !obj->name().ends_with(suffix)) continue;
    if (AudioSource* src = SourceOf(obj); src && src->isPlaying()) src->Stop();
    eng::Engine::Current()->Destroy(obj);
    std::erase_if(soundObjects, [obj](const eng::Ref<SceneObject>& e) { return e.raw() == obj; });
  }
}

// ------------------------------------------------------------------ voices

void BKMusic::PlayVoice() { StartRoutine(VoiceChain(false, {})); }

void BKMusic::PlayVoice(const std::vector<std::shared_ptr<AudioClip>>& audioClips) {
  StartRoutine(VoiceChain(true, audioClips));
}

// Plays one randomly picked voice, waits for its length and starts a new routine for the next. The
// chain ends without a message when the list is empty, the picked clip is missing or isStopVoice
// is set.
eng::Routine BKMusic::VoiceChain(bool fromClips, std::vector<std::shared_ptr<AudioClip>> audioClips) {
  std::shared_ptr<AudioClip> clip;
  std::string name;
  if (fromClips) {
    if (audioClips.empty()) co_return;
    clip = audioClips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(audioClips.size())))];
    if (!clip) co_return;
    name = kVoicePrefix + clip->name();
  } else {
    if (talkVoiceRes.empty()) co_return;
    std::string path =
        kSoundsFolder + talkVoiceRes[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(talkVoiceRes.size())))];
    auto request = eng::Resources::LoadAsync<AudioClip>(path);
    do {
      co_await eng::NextFrame();
    } while (!request->done());
    clip = request->asset();
    if (!clip) co_return;
    name = kVoicePrefix + path;
  }
  // Held as a Ref because the object may be destroyed during the wait below.
  eng::Ref<SceneObject> voice(MakeSoundObject(name, clip, false));
  const float length = clip->length();
  // Read once per voice, before the wait: if only the flag is set while a voice plays, one more
  // voice follows and then the chain ends here.
  if (isStopVoice) {
    eng::Engine::Current()->Destroy(voice.get(), length + 0.1f);
    co_return;
  }
  co_await eng::WaitSeconds(length);
  StartRoutine(VoiceChain(fromClips, audioClips));
  // The delay starts after the voice has finished, so the object of a 3 s clip goes about 6.1 s
  // after it began.
  if (SceneObject* o = voice.get()) eng::Engine::Current()->Destroy(o, length + 0.1f);
}

void BKMusic::ClaerVoice() {
  // Ends every routine of this component, so timed sounds and PlaySound1 loops still waiting for
  // their load are dropped together with the voice chain. Music is unaffected, since Update
  // finishes its load.
  StopAllRoutines();
  isStopVoice = true;
  auto walk = soundObjects;
  for (const auto& r : walk) {
    SceneObject* obj = r.get();
    if (!obj || !StartsWith(obj->name(), kVoicePrefix)) continue;
    eng::Engine::Current()->Destroy(obj);
    std::erase_if(soundObjects, [obj](const eng::Ref<SceneObject>& e) { return e.raw() == obj; });
  }
}

// ------------------------------------------------------------------ silencing and volumes

void BKMusic::StopSounds() {
  // Paused rather than stopped, so that OpenSounds can resume each sound where it was.
  for (AudioSource* channel : {_bgmSource.get(), _btnSource.get()})
    if (channel && channel->isPlaying()) channel->Pause();
  for (const auto& r : soundObjects)
    if (AudioSource* src = SourceOf(r.get()); src && src->isPlaying()) src->Pause();
  eng::AudioListener::volume = 0;
  // Remembered so OpenSounds can bring the levels back; the stored keys stay as they are.
  if (!soundsStopped_) {
    // Only the first of several calls saves the levels. With music at 0.7, a second StopSounds
    // would otherwise save the 0 set below, and OpenSounds would restore silence.
    stoppedMusicValue_ = MusicValue;
    stoppedSoundValue_ = SoundValue;
    soundsStopped_ = true;
  }
  SoundValue = 0;
  MusicValue = 0;
  // Voices are destroyed, not paused, so OpenSounds does not bring them back.
  ClaerVoice();
}

void BKMusic::OpenSounds() {
  eng::AudioListener::volume = 1;
  // Restore the levels StopSounds put aside.
  if (soundsStopped_) {
    MusicValue = stoppedMusicValue_;
    SoundValue = stoppedSoundValue_;
    soundsStopped_ = false;
  }
  if (AudioSource* bgm = _bgmSource.get(); bgm && !bgm->isPlaying() && bgm->clip) {
    bgm->UnPause();
    // Starts the clip with Play when UnPause alone did not get it going.
    if (!bgm->isPlaying()) bgm->Play();
  }
  for (const auto& r : soundObjects) {
    AudioSource* src = SourceOf(r.get());
    if (!src || src->isPlaying()) continue;
    src->UnPause();
    if (!src->isPlaying() && src->clip) src->Play();
  }
  // Levels are set again because sounds made while silenced took a SoundValue of 0.
  if (AudioSource* bgm = _bgmSource.get()) bgm->volume = MusicValue;
  if (AudioSource* btn = _btnSource.get()) btn->volume = SoundValue;
  PruneSoundObjects();
  for (const auto& r : soundObjects) {
    SceneObject* obj = r.get();
    AudioSource* src = SourceOf(obj);
    if (!src || StartsWith(obj->name(), kVoicePrefix)) continue;
    // Here any looping object follows the music level, held loops included, whereas
    // ChangeMusicValue adjusts only those named with kLoopPrefix.
    src->volume = src->loop ? MusicValue : SoundValue;
  }
}

void BKMusic::ChangeMusicValue(float value) {
  MusicValue = Clamp01(value);
  // A change while silenced is what OpenSounds must bring back.
  if (soundsStopped_) stoppedMusicValue_ = MusicValue;
  // Saved after clamping, so a request for 1.4 is stored as 1 and read back without a warning.
  eng::Prefs::SetFloat(kMusicKey, MusicValue);
  if (AudioSource* bgm = _bgmSource.get()) bgm->volume = MusicValue;
  PruneSoundObjects();
  for (const auto& r : soundObjects) {
    SceneObject* obj = r.get();
    AudioSource* src = SourceOf(obj);
    if (src && obj->activeInHierarchy() && StartsWith(obj->name(), kLoopPrefix) && src->loop) src->volume = MusicValue;
  }
}

void BKMusic::ChangeSoundValue(float value) {
  SoundValue = Clamp01(value);
  if (soundsStopped_) stoppedSoundValue_ = SoundValue;
  eng::Prefs::SetFloat(kSoundKey, SoundValue);
  if (AudioSource* btn = _btnSource.get()) btn->volume = SoundValue;
  PruneSoundObjects();
  for (const auto& r : soundObjects) {
    SceneObject* obj = r.get();
    AudioSource* src = SourceOf(obj);
    // Covers one-shot, timed and non-looping held sounds. Voices are left out because ClaerVoice
    // removes them below.
    if (src && !src->loop && !StartsWith(obj->name(), kVoicePrefix)) src->volume = SoundValue;
  }
  ClaerVoice();
}

// ------------------------------------------------------------------ registration

void BKMusic::Reflect(eng::TypeBuilder<BKMusic>& t) {
  // These strings are the names data refers to, so renaming one breaks its users. PlaySound is
  // missing here because RegisterGameAudioComponents adds it by hand; the cast on PlayVoice picks
  // the overload without arguments.
  t.Field("bgmClip", &BKMusic::bgmClip)
      .Field("BtnClips", &BKMusic::BtnClips)
      .Field("SoundValue", &BKMusic::SoundValue)
      .Field("MusicValue", &BKMusic::MusicValue)
      .Field("talkVoiceRes", &BKMusic::talkVoiceRes)
      .Method("PlayMusic", &BKMusic::PlayMusic)
      .Method("PlayBackgroundMusic", &BKMusic::PlayBackgroundMusic)
      .Method("StopMusic", &BKMusic::StopMusic)
      .Method("StopBackgroundMusic", &BKMusic::StopBackgroundMusic)
      .Method("PlayLoopingSound", &BKMusic::PlayLoopingSound)
      .Method("PlaySound1", &BKMusic::PlaySound1)
      .Method("stopSound", &BKMusic::stopSound)
      .Method("stopSound1", &BKMusic::stopSound1)
      .Method("PlayVoice", static_cast<void (BKMusic::*)()>(&BKMusic::PlayVoice))
      .Method("ClaerVoice", &BKMusic::ClaerVoice)
      .Method("StopSounds", &BKMusic::StopSounds)
      .Method("OpenSounds", &BKMusic::OpenSounds)
      .Method("ChangeMusicValue", &BKMusic::ChangeMusicValue)
      .Method("ChangeSoundValue", &BKMusic::ChangeSoundValue);
}

void RegisterGameAudioComponents() {
  eng::TypeInfo& type = eng::RegisterComponent<BKMusic>("BKMusic");
  // Scene calls name one method per name, so "PlaySound" picks its overload
  // from the argument: a number plays a click by index, a string a resource.
  eng::MethodInfo playSound;
  playSound.name = "PlaySound";
  playSound.arg = eng::MessageArg::Kind::Int;
  playSound.invoke = [](eng::Component* c, const eng::MessageArg& a) {
    auto* music = static_cast<BKMusic*>(c);
    switch (a.kind) {
      case eng::MessageArg::Kind::Int: music->PlaySound(a.i); break;
      // The cast drops the fraction, so 2.9 plays click 2.
      case eng::MessageArg::Kind::Float: music->PlaySound(static_cast<int>(a.f)); break;
      case eng::MessageArg::Kind::String: music->PlaySound(a.s); break;
      default: Warning("BKMusic.PlaySound called without a clip index or resource path"); break;
    }
  };
  type.methods.push_back(std::move(playSound));
}

}  // namespace hc
