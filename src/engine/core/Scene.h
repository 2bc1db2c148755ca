#pragma once
// Scene: a named set of root objects. The engine keeps the active scene and
// one persistent scene for objects that survive scene changes.
#include <deque>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"

namespace eng {

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  /// A deque, so that an unload (which frees roots from the front) stays linear.
  using RootList = std::deque<std::unique_ptr<SceneObject>>;
  const RootList& roots() const { return roots_; }
  size_t rootCount() const { return roots_.size(); }

 private:
  friend class Engine;
  friend class SceneObject;
  std::string name_;
  int buildIndex_;
  RootList roots_;
};

enum class LoadSceneMode { Single, Additive };

}  // namespace eng
