#pragma once
// PlayerControl: the keyboard walker. Each frame it walks by the "Vertical"
// and "Horizontal" axes at `speed` (walk, or walk x run while Left Shift is
// held), then looks 2 units ahead with a ray straight down and, when the ray
// hits, moves up or down to the height of what it hit.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
class CharacterController;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class PlayerControl : public eng::Component {
 public:
  float walk = 1;
  float run = 1.5f;
  float speed = 10;
  eng::Vec3 dir{};
  eng::Vec3 dirY{};  // the ground correction of this frame
  eng::Ref<eng::CharacterController> characterController;
  eng::Vec3 rayOrigin{};
  eng::Ray ray;

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<PlayerControl>& t);
};

}  // namespace hc
