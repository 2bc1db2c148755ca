#pragma once
// RideHeart: a heart to pick up on the ambulance ride. It bobs and spins
// where it floats; once collected it rises, grows and fades, then hides.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class RideHeart : public eng::Component {
 public:
  float bobHeight = 0.18f;
  float bobSpeed = 2.2f;   // radians per second
  float spinSpeed = 150;   // degrees per second
  static constexpr float kPopSeconds = 0.4f;

  bool collected() const { return collected_; }
  /// Takes the heart (false when it was taken already).
  bool Collect();
  /// Where the heart floats (its place at start, without the bob).
  eng::Vec3 home() const { return home_; }

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<RideHeart>& t);

 private:
  eng::Vec3 home_{};
  eng::Vec3 scale_{1, 1, 1};
  float time_ = 0;
  float popped_ = 0;
  bool started_ = false;
  bool collected_ = false;
};

}  // namespace hc
