#include "engine/audio/AudioSystem.h"


#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/platform/MediaLibraries.h"

namespace eng {
namespace {
constexpr int kInitialChannels = 64;
}

AudioSystem::AudioSystem() {
  owners_.assign(kInitialChannels, nullptr);
  applied_.assign(kInitialChannels, -1);
}

bool AudioSystem::Device() {
  // Opened on first need, not at start-up: the first frame makes no sound yet,
  // and opening the mixer (its library, the driver) would hold it up.
  if (deviceChecked_) return deviceOpen_;
  deviceChecked_ = true;
  deviceOpen_ = detail::OpenAudioDevice().open;
  if (deviceOpen_) {
    const MixerFunctions* mix = Mixer();
    mix->Mix_HaltChannel(-1);  // whatever an earlier engine left sounding
    int channels = std::max(mix->Mix_AllocateChannels(-1), channelCount());
    mix->Mix_AllocateChannels(channels);
    owners_.resize(channels, nullptr);
    applied_.resize(channels, -1);
  }
  return deviceOpen_;
}

AudioSystem::~AudioSystem() {
  for (size_t ch = 0; ch < owners_.size(); ++ch) {
    AudioSource* s = owners_[ch];
    if (!s) continue;
    if (deviceOpen_) Mixer()->Mix_HaltChannel(static_cast<int>(ch));
    s->channel_ = -1;
    s->state_ = AudioSource::State::Stopped;
  }
}

AudioSystem* AudioSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<AudioSystem>() : nullptr;
}

int AudioSystem::channelsInUse() const {
  return static_cast<int>(std::count_if(owners_.begin(), owners_.end(), [](AudioSource* s) { return s != nullptr; }));
}

int AudioSystem::MixerVolume(const AudioSource& source) const {
  int ch = source.channel_;
  if (ch < 0 || ch >= channelCount()) return -1;
  return deviceOpen_ ? Mixer()->Mix_Volume(ch, -1) : applied_[ch];  // a channel was applied, so the device was tried
}

int AudioSystem::AcquireChannel(AudioSource* s) {
  Device();  // settles the channel count before searching it
  // Every channel below searchFrom_ is taken, so the scan starts there.
  int ch = searchFrom_;
  while (ch < channelCount() && owners_[ch]) ++ch;
  if (ch == channelCount()) {
    int grown = channelCount() * 2;
    if (Device()) Mixer()->Mix_AllocateChannels(grown);
    owners_.resize(grown, nullptr);
    applied_.resize(grown, -1);
  }
  owners_[ch] = s;
  applied_[ch] = -1;
  s->channel_ = ch;
  searchFrom_ = ch + 1;
  return ch;
}

void AudioSystem::Apply(int ch, AudioSource* s) {
  int v = static_cast<int>(std::lround(s->effectiveVolume() * MIX_MAX_VOLUME));
  if (applied_[ch] == v) return;
  if (Device()) Mixer()->Mix_Volume(ch, v);
  applied_[ch] = v;
}

void AudioSystem::PlayOnMixer(AudioSource* s, bool looping) {
  int ch = s->channel_;
  s->startedLooping_ = looping;
  Apply(ch, s);
  if (!Device() || !s->playing_ || !s->playing_->chunk()) return;
  if (Mixer()->Mix_PlayChannel(ch, s->playing_->chunk(), looping ? -1 : 0) < 0) {
    Log::Error("cannot play clip \"", s->playing_->name(), "\": ", Mix_GetError());
  }
}

void AudioSystem::Start(AudioSource* s) {
  if (s->channel_ < 0) AcquireChannel(s);
  PlayOnMixer(s, s->loop);
}

void AudioSystem::Pause(AudioSource* s) {
  if (s->channel_ >= 0 && Device()) Mixer()->Mix_Pause(s->channel_);
}

void AudioSystem::Resume(AudioSource* s) {
  if (s->channel_ >= 0 && Device()) Mixer()->Mix_Resume(s->channel_);
}

void AudioSystem::Release(AudioSource* s, bool halt) {
  int ch = s->channel_;
  if (ch < 0 || ch >= channelCount() || owners_[ch] != s) return;
  if (halt && Device()) Mixer()->Mix_HaltChannel(ch);
  owners_[ch] = nullptr;
  applied_[ch] = -1;
  s->channel_ = -1;
  searchFrom_ = std::min(searchFrom_, ch);
}

void AudioSystem::OnHostMessages() {
  double dt = Time::unscaledDeltaTime();
  if (!(dt > 0)) return;
  for (AudioSource* s : owners_) {
    if (!s || s->state_ != AudioSource::State::Playing) continue;
    double length = s->playing_ ? s->playing_->preciseLength() : 0;
    s->time_ += dt;
    if (s->time_ + 1e-6 < length) continue;
    if (s->loop && length > 0) {
      s->time_ = std::fmod(s->time_, length);
      // Looping switched on while playing once: the mixer stopped after its single pass.
      if (!s->startedLooping_) PlayOnMixer(s, true);
      continue;
    }
    // The clip has ended. A clip started once is left to drain its last
    // buffered samples; one started looping must be cut.
    s->state_ = AudioSource::State::Stopped;
    s->time_ = 0;
    s->playing_.reset();
    Release(s, s->startedLooping_);
  }
}

void AudioSystem::OnFrameEnd() {
  for (size_t ch = 0; ch < owners_.size(); ++ch) {
    AudioSource* s = owners_[ch];
    if (!s) continue;
    if (s->clip.get() != s->playing_.get()) {
      s->Stop();  // a new clip assigned while playing ends the old one
      continue;
    }
    Apply(static_cast<int>(ch), s);
  }
}

void AudioSystem::OnComponentDestroyed(Component* c) {
  auto* s = ComponentCast<AudioSource>(c);
  if (!s || s->channel_ < 0) return;
  Release(s, true);
  s->state_ = AudioSource::State::Stopped;
}

void InstallAudioSystem(Engine& engine, SdlPlatform&) { engine.AddSystem<AudioSystem>(); }

void RegisterAudioComponents() { RegisterComponent<AudioSource>("AudioSource"); }

}  // namespace eng
