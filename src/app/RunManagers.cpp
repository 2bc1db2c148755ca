// The run's persistent managers: the host receiver, the language manager and
// the audio manager come with the start scene. A run whose first scene is
// another one (--scene, --level) gets them from the same prefabs, so every
// first scene speaks one language and obeys the sound switch. They are made
// before that scene's objects wake: a panel its objects open at once (the
// play scene's in-game panel) asks the receiver for the channel
// configuration and its safe-area inset right away.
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

void EnsureRunManagers(eng::Engine& engine, const std::string& scene,
                       const std::vector<std::unique_ptr<eng::SceneObject>>& roots) {
  for (const RunManager& m : kManagers) {
    bool held = m.present(engine);
    for (auto& root : roots) held = held || m.inTree(*root);
    if (held) {
      eng::Log::Info(m.what, ": found in scene \"", scene, "\"");
      continue;
    }
    eng::SceneObject* obj = eng::InstantiatePrefab(m.prefab);
    if (!obj || !m.present(engine)) {
      eng::Log::Error(m.what, ": scene \"", scene, "\" has none and the prefab ", m.prefab, " gives none");
      continue;
    }
    engine.DontDestroyOnLoad(obj);
    eng::Log::Info(m.what, ": none in scene \"", scene, "\"; created \"", obj->name(), "\" from ", m.prefab,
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
  // The first scene built: between its building and its objects' creation.
  eng::SceneBuilder build = engine.sceneBuilder();
  auto first = std::make_shared<bool>(true);
  engine.SetSceneBuilder([&engine, build, first](const std::string& name,
                                                 std::vector<std::unique_ptr<eng::SceneObject>>& roots) {
    if (!build || !build(name, roots)) return false;
    if (*first) {
      *first = false;
      EnsureRunManagers(engine, name, roots);
    }
    return true;
  });
}

}  // namespace hc
