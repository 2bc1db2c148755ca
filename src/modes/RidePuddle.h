#pragma once
// RidePuddle: a puddle on the ride's road. Driving through it splashes
// (drops fly up); sailing over it in the air cheers (stars). Either way it
// is only fun: nothing is lost. Each pass over the puddle answers once.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class RidePuddle : public eng::Component {
 public:
  float radius = 1.8f;                 // of the water, on the ground
  eng::Ref<eng::SceneObject> splash;   // drops, shown after a splash
  eng::Ref<eng::SceneObject> stars;    // stars, shown after a jump over
  int splashes = 0;
  int jumps = 0;
  static constexpr float kEffectSeconds = 0.7f;

  /// Whether a point (feet of the ambulance) is over the water, seen from above.
  bool Covers(eng::Vec3 at) const;
  /// The ambulance at `at` this frame, airborne or not.
  void Pass(eng::Vec3 at, bool airborne);

  void Update() override;
  static void Reflect(eng::TypeBuilder<RidePuddle>& t);

 private:
  void Show(eng::SceneObject* effect);
  bool inside_ = false;
  bool touched_ = false;
  eng::Ref<eng::SceneObject> shown_;
  eng::Vec3 shownHome_{};
  float shownTime_ = 0;
};

}  // namespace hc
