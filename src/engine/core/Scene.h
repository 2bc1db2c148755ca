#pragma once
// Scene: a named set of root objects. The engine keeps the active scene and
// one persistent scene for objects that survive scene changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace eng {

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  size_t rootCount() const { return roots_.size(); }

 private:
  friend class Engine;
  friend class SceneObject;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

enum class LoadSceneMode { Single, Additive };

}  // namespace eng
