/*
 * Connects physics, animation and tweens to the engine and checks the animation data on disk. The
 * check runs the files through the parsers and keeps only their messages, throwing the parsed
 * results away.
 */
#include "engine/anim/MotionModule.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimParse.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/data/Json.h"
#include "engine/data/Reflect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenSystem.h"

namespace eng {

void RegisterMotionComponents() {
  RegisterComponent<BoxCollider2D>("BoxCollider2D");
  RegisterComponent<CircleCollider2D>("CircleCollider2D");
  RegisterComponent<PolygonCollider2D>("PolygonCollider2D");
  RegisterComponent<Rigidbody2D>("Rigidbody2D");
  RegisterComponent<Animator>("Animator");
}

// Each system is added only if the engine lacks it, so calling this again, or after adding one by
// hand, creates no duplicate.
void AddMotionSystems(Engine& engine) {
  if (!engine.GetSystem<PhysicsSystem>()) engine.AddSystem<PhysicsSystem>();
  if (!engine.GetSystem<AnimatorSystem>()) engine.AddSystem<AnimatorSystem>();
  if (!engine.GetSystem<TweenSystem>()) engine.AddSystem<TweenSystem>();
}

void InstallMotionSystems(Engine& engine, SdlPlatform&) { AddMotionSystems(engine); }

std::vector<std::string> ValidateMotionData() {
  namespace fs = std::filesystem;
  std::vector<std::string> problems;
  std::error_code ec;
  fs::path root = Resources::DataDir();
  auto endsWith = [](const std::string& s, const char* tail) {
    std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
  };
  // The error_code overloads keep the walk from throwing. An error, such as a missing root, ends
  // the loop and is reported after it, along with the problems found so far.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::string file = it->path().string();
    bool controller = endsWith(file, ".controller.json"), clip = endsWith(file, ".clip.json");
    if (!controller && !clip) continue;
    auto bytes = Resources::ReadFile(file);
    if (!bytes) {
      problems.push_back(file + ": cannot be read");
      continue;
    }
    if (controller) {
      // Parsing also loads clips that states name by resource path, so a controller pointing at a
      // missing clip is reported here too.
      AnimatorController::Parse(*bytes, file, problems);
      continue;
    }
    std::string why;
    nlohmann::json j = ParseJson(*bytes, &why);
    // ParseClip takes a parsed document, so broken JSON has to be caught first.
    if (j.is_discarded()) problems.push_back(file + ": not a JSON document (" + why + ")");
    else detail::ParseClip(j, file, problems);
  }
  if (ec) problems.push_back(root.string() + ": " + ec.message());
  return problems;
}

}  // namespace eng
