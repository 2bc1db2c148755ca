#pragma once
// LoadContext: what a field reader needs while a scene or prefab document is
// turned into objects: where it is (for messages), how to resolve object
// paths once the tree exists, and which resources the data names.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class SceneObject;

struct ResourceUse {
  std::string kind;  // "sprite", "audio", "prefab", "text", ...
  std::string path;
  std::string where;  // file and object path
  std::function<bool()> exists;
};

struct LoadContext {
  std::string file;        // document being read
  std::string objectPath;  // object being read
  std::vector<std::string> errors;
  std::vector<ResourceUse> resources;
  /// Resolutions to run once every object of the document exists.
  std::vector<std::function<void()>> deferred;
  /// Resolves an object path inside the document ("" = the document root object).
  std::function<SceneObject*(const std::string&)> resolve;

  void Error(const std::string& what) { errors.push_back(file + ": " + objectPath + ": " + what); }
  std::string Where() const { return file + ": " + objectPath; }
};

}  // namespace eng
