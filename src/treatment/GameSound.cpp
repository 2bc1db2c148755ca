#include "treatment/GameSound.h"

#include <algorithm>

#include "audio/BKMusic.h"
#include "audio/SoundFade.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace hc {
namespace {

// Without an audio manager: a temporary object that removes itself after a
// clip played once (a looping one is ended by its caller).
eng::AudioSource* PlayDirect(const std::string& path, float volume, bool loop) {
  auto clip = eng::Resources::Load<eng::AudioClip>(path);
  if (!clip) {
    eng::Log::Warning("PlayGameSound: no sound \"", path, "\"");
    return nullptr;
  }
  eng::Engine& engine = *eng::Engine::Current();
  eng::SceneObject* obj = engine.CreateObject("TempSound");
  obj->SetTag("TempSounds");
  auto* source = obj->AddComponent<eng::AudioSource>();
  source->clip = eng::AssetRef<eng::AudioClip>(clip);
  source->volume = volume;
  source->loop = loop;
  source->Play();
  if (!loop) engine.Destroy(obj, clip->length() + 0.1f);
  return source;
}

// A sound played once fades out over the end of its clip.
void FadeAtEnd(eng::AudioSource& s) {
  const eng::AudioClip* clip = s.clip.get();
  const float left = clip ? std::max(0.0f, clip->length() - s.time()) : 0.0f;
  SoundFade::FadeOut(s, std::min(kOneShotEndFade, left), std::max(0.0f, left - kOneShotEndFade));
}

}  // namespace

void PlayGameSound(const std::string& path, float volume) {
  if (!eng::Engine::Current() || path.empty()) return;
  eng::AudioSource* source = nullptr;
  if (!PlayThroughManager(path, volume, &source)) source = PlayDirect(path, volume, false);
  if (source) FadeAtEnd(*source);  // none: missing, or the sound switch is off
}

void ToolSound::Keep(const std::string& path, float volume, bool loop, float gap) {
  if (path.empty() || !eng::Engine::Current()) return;
  if (eng::AudioSource* s = source_.get(); s && s->isPlaying()) {
    if (released_) {
      // Back to work before the release fade ended: the same voice goes on.
      released_ = false;
      SoundFade::Cancel(*s);
      if (!s->loop) FadeAtEnd(*s);
    }
    return;
  }
  const double now = eng::Time::realtimeSinceStartup();
  if (now - startedAt_ < gap) return;
  eng::AudioSource* s = nullptr;
  if (BKMusic* music = BKMusic::instance()) {
    s = music->PlayHeldSound(path, loop);
    if (s) s->volume *= std::clamp(volume, 0.0f, 1.0f);
  } else {
    s = PlayDirect(path, volume, loop);
  }
  source_ = s;
  startedAt_ = now;
  released_ = false;
  if (s && !loop) FadeAtEnd(*s);
}

void ToolSound::Release() {
  eng::AudioSource* s = source_.get();
  if (!s || !s->isPlaying() || released_) return;
  released_ = true;
  SoundFade::FadeOut(*s, kReleaseFade);
}

}  // namespace hc
