#include "treatment/GameSound.h"

#include "audio/BKMusic.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hc {

void PlayGameSound(const std::string& path, float volume) {
  eng::Engine* engine = eng::Engine::Current();
  if (!engine || path.empty()) return;
  // The audio manager applies the sound switch and the stored volume; without
  // one (a play scene started on its own, tests) the sound plays directly.
  if (PlayThroughManager(path, volume)) return;
  auto clip = eng::Resources::Load<eng::AudioClip>(path);
  if (!clip) {
    eng::Log::Warning("PlayGameSound: no sound \"", path, "\"");
    return;
  }
  eng::SceneObject* obj = engine->CreateObject("TempSound");
  obj->SetTag("TempSounds");
  auto* source = obj->AddComponent<eng::AudioSource>();
  source->clip = eng::AssetRef<eng::AudioClip>(clip);
  source->volume = volume;
  source->Play();
  engine->Destroy(obj, clip->length() + 0.1f);
}

}  // namespace hc
