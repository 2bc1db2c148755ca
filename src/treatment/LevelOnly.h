#pragma once
// LevelOnly: an object of the play scene that belongs to some patients only
// (a side tool, a sticker tool, the spots they work on). At creation, after
// the level controller has set the level up, it hides its object for every
// other patient. The tools of the level table need none: the controller
// removes the ones a patient does not use.
#include <vector>

#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class LevelOnly : public eng::Component {
 public:
  /// The level numbers (1-based) that show the object.
  std::vector<int> levels;

  void Awake() override;
  static void Reflect(eng::TypeBuilder<LevelOnly>& t);
};

}  // namespace hc
