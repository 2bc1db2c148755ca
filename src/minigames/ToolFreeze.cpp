/*
 * Walks the caller's group and the level manager's inner, side and outer items, and switches the
 * drag component of each object that has one. Freezing and unfreezing share this walk, so they
 * cover the same lists. Nothing is counted or remembered: one unfreeze ends several freezes.
 */
#include "minigames/ToolFreeze.h"

#include <functional>

#include "engine/core/SceneObject.h"
#include "treatment/ItemDragScript.h"
#include "treatment/LevelManager.h"
#include "treatment/VideoItem.h"

namespace hc {
namespace {

void ForEachTool(eng::SceneObject* group, const std::function<void(eng::SceneObject&)>& fn) {
  auto children = [&](eng::SceneObject* parent) {
    if (!parent) return;
    for (auto& child : parent->children()) fn(*child);
  };
  children(group);
  LevelManager* lm = LevelManager::levelManager.get();
  // Without a level manager the walk ends after the caller's group.
  if (!lm) return;
  children(lm->innerItemsHolder.get());
  children(lm->sidetoolsHolder.get());
  for (auto& item : lm->outerItems)
    if (item) fn(*item);
}

}  // namespace

void ToolFreeze::FreezeAll(eng::SceneObject* group) {
  ForEachTool(group, [](eng::SceneObject& obj) {
    if (auto* d = obj.GetComponent<ItemDragScript>()) d->SetEnabled(false);
  });
}

void ToolFreeze::UnfreezeAll(eng::SceneObject* group) {
  ForEachTool(group, [](eng::SceneObject& obj) {
    auto* d = obj.GetComponent<ItemDragScript>();
    if (!d || obj.GetComponent<VideoItem>()) return;
    d->SetEnabled(true);
    if (!d->ToolKeepsItsPlace()) d->returningToStartPosition = true;
  });
}

}  // namespace hc
