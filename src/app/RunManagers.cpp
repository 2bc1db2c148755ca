// The run's persistent managers: the host receiver, the language manager and
// the audio manager come with the start scene. A run whose first scene is
// another one (--scene, --level) gets them from the same prefabs, so every
// first scene speaks one language and obeys the sound switch.
#include "app/RunManagers.h"

#include <memory>

#include "audio/BKMusic.h"
#include "bridge/ClientIdeMessage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/SdlPlatform.h"
#include "lang/LanguageManager.h"
#include "profile/BrawnManager.h"

namespace hc {
namespace {

struct RunManager {
  const char* what;
  const char* prefab;
  bool (*present)(eng::Engine&);
  void (*created)();  // what else the start scene would have done for it
  bool (*inTree)(const eng::SceneObject&);  // a built document holds one (for --validate-data)
};

template <class T>
bool Holds(const eng::SceneObject& root) {
  return root.GetComponentInChildren<T>(true) != nullptr;
}

const RunManager kManagers[] = {
    {"host receiver", "Prefabs/ClientIdeMessage",
     [](eng::Engine& e) { return ClientIdeMessage::Instance || e.FindObjectOfType<ClientIdeMessage>(true); }, [] {},
     Holds<ClientIdeMessage>},
    // It missed this scene's load: the scene's texts are shown in its language now.
    {"language manager", "Prefabs/LanguageManager", [](eng::Engine&) { return LanguageManager::instance() != nullptr; },
     [] { LanguageManager::ChangLanguge(); }, Holds<LanguageManager>},
    // A first run gets music and sound switched on, as in the start scene.
    {"audio manager", "Prefabs/BKMusic", [](eng::Engine&) { return BKMusic::instance() != nullptr; },
     [] { BrawnManager::instance().StartSceneFirstRun(); }, Holds<BKMusic>},
};

void EnsureRunManagers(eng::Engine& engine, eng::Scene& scene) {
  for (const RunManager& m : kManagers) {
    if (m.present(engine)) {
      eng::Log::Info(m.what, ": found in scene \"", scene.name(), "\"");
      continue;
    }
    eng::SceneObject* obj = eng::InstantiatePrefab(m.prefab);
    if (!obj || !m.present(engine)) {
      eng::Log::Error(m.what, ": scene \"", scene.name(), "\" has none and the prefab ", m.prefab, " gives none");
      continue;
    }
    engine.DontDestroyOnLoad(obj);
    eng::Log::Info(m.what, ": none in scene \"", scene.name(), "\"; created \"", obj->name(), "\" from ", m.prefab,
                   ", kept for the run");
    m.created();
  }
}

}  // namespace

std::vector<std::string> ValidateRunManagers() {
  std::vector<std::string> problems;
  std::vector<std::string> build;
  std::string error;
  if (!eng::SceneLoader::ReadBuildList(build, error)) return problems;  // reported by the document check
  std::vector<std::vector<std::unique_ptr<eng::SceneObject>>> scenes;  // built only when a prefab falls short
  for (const RunManager& m : kManagers) {
    auto prefab = eng::Resources::Load<eng::Prefab>(m.prefab);
    if (prefab && prefab->root && m.inTree(*prefab->root)) continue;
    if (scenes.empty()) {
      scenes.resize(build.size());
      for (size_t i = 0; i < build.size(); ++i) eng::SceneLoader::BuildScene(build[i], scenes[i]);
    }
    for (size_t i = 0; i < build.size(); ++i) {
      if (scenes[i].empty()) continue;  // not buildable: reported by the document check
      bool found = false;
      for (auto& root : scenes[i]) found = found || m.inTree(*root);
      if (!found)
        problems.push_back(eng::Resources::Locate("scenes/", {".scene.json"}, build[i]) + ": scene \"" + build[i] +
                           "\" has no " + m.what + " and the prefab " + m.prefab +
                           " gives none: a run that starts here would go without it");
    }
  }
  return problems;
}

void InstallRunManagers(eng::Engine& engine, eng::SdlPlatform&) {
  auto id = std::make_shared<int>(0);
  *id = engine.sceneLoaded.Connect([&engine, id](eng::Scene* scene, eng::LoadSceneMode) {
    engine.sceneLoaded.Disconnect(*id);
    EnsureRunManagers(engine, *scene);
  });
}

}  // namespace hc
