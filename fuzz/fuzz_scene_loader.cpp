// Scene and prefab documents come from data files that players may edit or
// that may arrive damaged: the loader must report, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/GameRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool init = [] {
    eng::Log::SetQuiet(true);
    hc::RegisterAllComponents();
    return true;
  }();
  (void)init;
  std::string text(reinterpret_cast<const char*>(data), size);
  eng::Engine engine;
  {
    eng::LoadContext ctx;
    ctx.file = "fuzz.scene.json";
    std::vector<std::unique_ptr<eng::SceneObject>> roots;
    eng::SceneLoader::BuildSceneText(text, ctx, roots);
    engine.AddToScene(std::move(roots));
    engine.Step(1.0 / 60.0);
  }
  {
    eng::LoadContext ctx;
    ctx.file = "fuzz.prefab.json";
    auto root = eng::SceneLoader::BuildPrefabText(text, ctx);
    if (root) engine.Instantiate(root.get());
    engine.Step(1.0 / 60.0);
  }
  return 0;
}
