#pragma once
// Scene and prefab documents (JSON) turned into object trees.
//
// Object node:  {"name", "tag", "layer" (number or name), "active", "position", "rotation"
//                (Euler degrees), "scale", "rect": {RectTransform fields},
//                "components": [{"type": "Image", "enabled": true, <fields>}],
//                "children": [nodes]}
// Prefab use:   {"prefab": "UI/Button", <node keys applied to the root>,
//                "overrides": {"Child/Path": {<node keys>, "components":
//                {"Image": {<fields>}}}}}
// A scene file: {"objects": [nodes]}; a prefab file is one node.
// References are object paths: from a scene root in scenes ("GameCanvas/TopLimit"),
// relative to the root in prefabs ("" is the root itself).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/data/LoadContext.h"

namespace eng {

/// A loaded prefab: a detached template tree, copied by Instantiate.
class Prefab {
 public:
  std::unique_ptr<SceneObject> root;
  std::string file;
  std::vector<std::string> errors;
};

template <>
struct ResourceTraits<Prefab> {
  static constexpr const char* kKind = "prefab";
  static constexpr const char* kFolder = "";
  static std::vector<std::string> Extensions() { return {".prefab.json"}; }
  static std::shared_ptr<Prefab> Decode(const std::string& file, std::string bytes);
};

namespace SceneLoader {

/// Builds the roots of a scene document. Problems go to ctx.errors; the
/// result holds whatever could be built. False when the text is not a document.
bool BuildSceneText(const std::string& text, LoadContext& ctx, std::vector<std::unique_ptr<SceneObject>>& roots);
/// Builds a prefab document into one detached root (null when the text is no document).
std::unique_ptr<SceneObject> BuildPrefabText(const std::string& text, LoadContext& ctx);
/// The engine's scene builder: data/scenes/<name>.scene.json, problems logged.
bool BuildScene(const std::string& name, std::vector<std::unique_ptr<SceneObject>>& roots);
/// Reads data/scenes/build.json (["Start", "MenuScene", ...]); false with a message when unreadable.
bool ReadBuildList(std::vector<std::string>& names, std::string& error);
/// Loads every scene and prefab under the data folder; one line per problem.
std::vector<std::string> ValidateAll();

}  // namespace SceneLoader

/// Instantiates the prefab at `path` (null with a log line when missing).
SceneObject* InstantiatePrefab(const std::string& path, SceneObject* parent = nullptr);

}  // namespace eng
