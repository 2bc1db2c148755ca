#pragma once
// AnimatorSystem: evaluates every enabled animator on an active object once per
// frame in the animator phase, in the order they were enabled.
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class Animator;

class AnimatorSystem : public EngineSystem {
 public:
  void OnAnimators() override;
  void OnComponentDestroyed(Component* c) override;
  /// Evaluates all animators with the given frame times (the phase passes Time's values).
  void Update(float scaledDt, float unscaledDt);
  size_t animatorCount() const;
  static AnimatorSystem* Current();

 private:
  friend class Animator;
  void Register(Animator* a);
  void Unregister(Animator* a);
  std::vector<Animator*> list_;  // null slots are compacted after each pass
  int updating_ = 0;
};

}  // namespace eng
