#pragma once
// OpenerSpot: the spot a held tool was dropped on when it opened a mini-game
// panel. The tool goes home while the game is played and forgets its spot
// then (its activeGameobject is cleared when it leaves the spot), so the
// panel takes the spot when it opens and marks exactly that one done when
// the game is won.
#include <string_view>

namespace hc {

class HoldItemOverItem;

class OpenerSpot {
 public:
  /// Takes the tool's current spot. A tool on no spot keeps the one taken before.
  void Capture(const HoldItemOverItem* tool);
  /// Marks the taken spot done on `tool`. Without one (the panel was opened
  /// while the tool was on no spot of its own) it writes a log line naming
  /// `game` and marks nothing. True when a spot was marked.
  bool MarkDone(HoldItemOverItem* tool, std::string_view game) const;
  /// The spot's index in the tool's targetItems; -1 when none was taken.
  int index() const { return index_; }

 private:
  int index_ = -1;
};

}  // namespace hc
