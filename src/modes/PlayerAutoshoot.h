#pragma once
// PlayerAutoshoot: the aim probe. While enabled it casts a ray from the main
// camera through the middle of the screen against the layer "Enemys":
// FirePoint is where it hits (or (0, 0, 50) when nothing is there) and
// FireHitObject what it hits. It turns itself off when it wakes up, so it
// does nothing until something sets isEnabled again.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class PlayerAutoshoot : public eng::Component {
 public:
  static constexpr const char* kEnemyLayer = "Enemys";
  static constexpr eng::Vec3 kNoTarget{0, 0, 50};

  bool isEnabled = true;
  eng::Ref<eng::SceneObject> player;  // own object (at wake-up)

  eng::Vec3 FirePoint() const { return firePoint_; }
  void SetFirePoint(eng::Vec3 p) { firePoint_ = p; }
  eng::SceneObject* FireHitObject() const { return fireHitObject_.get(); }
  void SetFireHitObject(eng::SceneObject* o) { fireHitObject_ = o; }

  void Awake() override;
  void Update() override;
  void UpdateFirePoint();
  static void Reflect(eng::TypeBuilder<PlayerAutoshoot>& t);

 private:
  eng::Vec3 firePoint_{};
  eng::Ref<eng::SceneObject> fireHitObject_;
};

}  // namespace hc
