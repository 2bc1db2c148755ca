/*
 * Keeps the index of a tool's target across a mini-game, so that the win marks that target in
 * itemsDone.
 */
#include "minigames/OpenerSpot.h"

#include "engine/core/Log.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/SceneUtil.h"

namespace hc {

void OpenerSpot::Capture(const HoldItemOverItem* tool) {
  if (!tool) return;
  const int idx = IndexOf(tool->targetItems, tool->activeGameobject.get());
  // A failed lookup leaves the earlier index in place.
  if (idx >= 0) index_ = idx;
}

bool OpenerSpot::MarkDone(HoldItemOverItem* tool, std::string_view game) const {
  if (!tool) {
    eng::Log::Warning(game, ": no tool opened this game; no spot is marked");
    return false;
  }
  // Checked against itemsDone, the list written below; this also catches -1.
  if (index_ < 0 || index_ >= static_cast<int>(tool->itemsDone.size())) {
    eng::Log::Warning(game, ": the spot of \"", tool->name(), "\" that opened the game is unknown (index ", index_,
                      "); it is not marked");
    return false;
  }
  tool->itemsDone[index_] = true;
  return true;
}

}  // namespace hc
