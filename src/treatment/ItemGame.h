#pragma once
// ItemGame: a mini-game's completion reporter. The mini-game calls
// GameFinished() once when it is won; with partOfPhase it counts as one
// completion of the current phase and moves the treatment on (next-phase
// button, or the camera step after the last phase).
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class ItemGame : public eng::Component {
 public:
  bool partOfPhase = false;

  void GameFinished();
  static void Reflect(eng::TypeBuilder<ItemGame>& t);
};

}  // namespace hc
