/*
 * Chooses the launch language once and pushes it to the localized components after each scene
 * load. Awake settles which manager stays, stores the language in static state and connects the
 * handler; the handler then has images and texts refreshed from that state. Update only serves the
 * debug shortcut.
 */
#include "lang/LanguageManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/storage/Settings.h"
#include "lang/LanguageImageComponent.h"
#include "lang/LanguageTextComponent.h"

namespace hc {

void LanguageManager::Awake() {
  eng::Engine* engine = eng::Engine::Current();
  // The first manager alive decides; a copy arriving with a later scene leaves.
  if (isLoad && first_ && first_.get() != this) {
    // The copy returns before connecting to sceneLoaded, so one load does not refresh everything
    // twice.
    engine->Destroy(gameObject());
    return;
  }
  // Also reached when isLoad is set but first_ no longer refers to a manager, so a later one can
  // take over.
  isLoad = true;
  first_ = this;
  engine->DontDestroyOnLoad(gameObject());
  // Set before the handler is connected, because loadedEve passes on whatever mLanguage holds.
  mLanguage = LanguageFor(eng::Application::systemLanguage());
  engine->sceneLoaded.Connect(this, [this](eng::Scene* scene, eng::LoadSceneMode mode) { loadedEve(scene, mode); });
}

void LanguageManager::loadedEve(eng::Scene* /*scene*/, eng::LoadSceneMode /*mode*/) { ChangLanguge(); }

void LanguageManager::ChangLanguge() {
  eng::Log::Info(LanguageName(mLanguage), "=======================");
  eng::Engine* engine = eng::Engine::Current();
  if (!engine) return;
  // The argument true includes inactive objects, so a hidden panel already has the right picture
  // when it opens.
  for (LanguageImageComponent* image : engine->FindObjectsOfType<LanguageImageComponent>(true))
    image->ChangLanguage(mLanguage);
  for (LanguageTextComponent* text : engine->FindObjectsOfType<LanguageTextComponent>(true))
    text->ChangLanguage(mLanguage);
}

void LanguageManager::Update() {
  if (ShouldWipeStore(eng::Input::GetKeyDown("r"))) {
    eng::Prefs::DeleteAll();
    eng::Prefs::Save();
    eng::Log::Info("key R: every stored setting deleted (debug build)");
  }
}

void LanguageManager::Reflect(eng::TypeBuilder<LanguageManager>&) {}

void RegisterLanguageComponents() {
  eng::RegisterComponent<LanguageManager>("LanguageManager");
  eng::RegisterComponent<LanguageTextComponent>("LanguageTextComponent");
  eng::RegisterComponent<LanguageImageComponent>("LanguageImageComponent");
}

}  // namespace hc
