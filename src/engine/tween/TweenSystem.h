#pragma once
// TweenSystem: owns every running tween and advances them once per frame in
// the tween phase (after late update), each on scaled or unscaled time.
// Tweens whose target was destroyed, or is marked for destruction at the end
// of this frame, are dropped without callbacks.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

namespace detail {
class TweenCore;
}

class TweenSystem : public EngineSystem {
 public:
  void OnTweens() override;
  void OnObjectDestroyed(SceneObject*) override { sweep_ = true; }
  void OnComponentDestroyed(Component*) override { sweep_ = true; }
  void OnFrameEnd() override;

  /// Advances every playing tween (the tween phase calls it; benchmarks may too).
  void Update(float scaledDt, float unscaledDt);
  /// Takes ownership of a new top-level tween.
  void Add(std::shared_ptr<detail::TweenCore> tween);
  /// Top-level tweens and sequences that are not killed.
  size_t activeCount() const;
  /// Calls fn on every live top-level tween (in creation order).
  template <class Fn>
  void ForEach(Fn&& fn) {
    for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
      detail::TweenCore* t = tweens_[i].get();
      if (IsLive(t)) fn(*t);
    }
  }

  /// The system of the current engine, or null.
  static TweenSystem* Current();

 private:
  static bool IsLive(const detail::TweenCore* t);
  void DropDeadTargets();
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  bool sweep_ = false;
};

}  // namespace eng
