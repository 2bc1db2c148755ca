// --validate-data's check of the level table against the play scene: the
// scene document is built (not started) and each record is laid out on paper
// with the same slot rules the level controller uses.
#include <numeric>

#include "engine/data/SceneLoader.h"
#include "profile/BrawnManager.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/LevelDefinition.h"
#include "treatment/LevelManager.h"
#include "treatment/ToolHooks.h"

namespace hc {
namespace {

// Lower bound for the sum of a record's phase quests: phases of 4, 3 and 2 give 9 and are
// reported, 4, 3 and 3 give 10 and pass.
constexpr int kStepsToWin = 10;

// The order of the tests decides: an object with both components counts as a HoldTool, and the
// name is looked at only when neither component is present. A null object is Other.
SlotItemKind KindOfObject(const eng::SceneObject* item) {
  if (!item) return SlotItemKind::Other;
  if (item->GetComponent<HoldItemOverItem>()) return SlotItemKind::HoldTool;
  if (item->GetComponent<TapingToolHooks>()) return SlotItemKind::TapingTool;
  if (item->name() == "CameraButton") return SlotItemKind::Camera;
  return SlotItemKind::Other;
}

}  // namespace

// Collects every problem it can reach instead of stopping at the first, so an empty result means
// that none was found. Only a scene that cannot be built or has no LevelManager ends the check at
// once, because everything below reads the manager's tables.
std::vector<std::string> ValidateLevelTable() {
  std::vector<std::string> problems;
  const std::string levels = eng::Resources::Locate<eng::TextAsset>(kLevelsResource);
  const std::string where = (levels.empty() ? std::string(kLevelsResource) : levels) + ": GameScene";
  // Owns the built scene. The manager and the items used below are plain pointers into it, so it
  // has to live until the function returns.
  std::vector<std::unique_ptr<eng::SceneObject>> roots;
  if (!eng::SceneLoader::BuildScene("GameScene", roots)) {
    problems.push_back(where + ": the play scene \"GameScene\" cannot be built");
    return problems;
  }
  const LevelManager* lm = nullptr;
  for (auto& r : roots)
    if (!lm) lm = r->GetComponentInChildren<LevelManager>();
  if (!lm) {
    problems.push_back(where + ": the play scene has no LevelManager");
    return problems;
  }
  if (lm->characters.size() < static_cast<size_t>(BrawnManager::MaxLevel))
    problems.push_back(where + ": " + std::to_string(lm->characters.size()) + " patient templates for " +
                       std::to_string(BrawnManager::MaxLevel) + " levels");
  for (int level = 1; level <= BrawnManager::MaxLevel; ++level) {
    const std::string rec = "level " + std::to_string(level);
    LevelReadResult read = LoadLevelDefinition(level);
    if (!read.ok()) {
      problems.push_back(where + ": " + read.error->Describe());
      if (read.error->record == "document") break;  // the same for every level
      continue;
    }
    const LevelDefinition& def = read.definition;
    if (!def.recordFound) {
      problems.push_back(where + ": " + rec + " has no record");
      continue;
    }
    bool indicesOk = true;
    // A null table entry counts as a bad index too. The loop runs on after a bad one, so a single
    // run names them all.
    for (int index : def.thisCharacterItemsIndices)
      if (index < 0 || index >= static_cast<int>(lm->allItems.size()) || !lm->allItems[index]) {
        problems.push_back(where + ": " + rec + ": item index " + std::to_string(index) + " is not in the scene's " +
                           std::to_string(lm->allItems.size()) + "-entry item table");
        indicesOk = false;
      }
    // The slot plan and the messages below dereference allItems at these indices, so a record with
    // a bad one goes no further.
    if (!indicesOk) continue;
    // The callback gets k, a position in the record's own list, not a table index: with indices
    // {7, 2}, k = 1 asks for the kind of allItems[2].
    auto plan = PlanSlots(def.countTexts, def.numberOfPhases, static_cast<float>(lm->distanceBetweenPhases),
                          def.thisCharacterItemsIndices.size(), [&](size_t k) {
                            return KindOfObject(lm->allItems[def.thisCharacterItemsIndices[k]].get());
                          });
    // Each planned slot names the list position it holds. A position that no slot names is a tool
    // the player would never see.
    std::vector<bool> placed(def.thisCharacterItemsIndices.size(), false);
    for (auto& p : plan) placed[p.k] = true;
    for (size_t k = 0; k < placed.size(); ++k)
      if (!placed[k]) {
        const eng::SceneObject* item = lm->allItems[def.thisCharacterItemsIndices[k]].get();
        problems.push_back(where + ": " + rec + ": listed item " + std::to_string(k + 1) + " (index " +
                           std::to_string(def.thisCharacterItemsIndices[k]) + ", \"" + item->name() +
                           "\") gets no slot in the phases' pattern");
      }
    const int quests = std::accumulate(def.phaseQuests.begin(), def.phaseQuests.end(), 0);
    if (quests < kStepsToWin)
      problems.push_back(where + ": " + rec + ": its phases need " + std::to_string(quests) + " completions, fewer than the " +
                         std::to_string(kStepsToWin) + " a level is won at");
  }
  return problems;
}

}  // namespace hc
