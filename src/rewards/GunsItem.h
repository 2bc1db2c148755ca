#pragma once
// GunsItem: one toy water sprayer of the gun shop, an object of the shop's
// layout showing its picture. The five stat amounts (0 to 1) fill the shop's
// bars: reach (Damage), spray (Accuracy), fun (FireRate), colour
// (Portablity) and speed (Bullets).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class GunsItem : public eng::Component {
 public:
  // --- fields in declaration order (scene data, but state)
  int32_t id = 0;
  std::string name;
  std::string nameCh;
  int32_t price = 0;
  int32_t state = 0;
  float Damage = 0, Accuracy = 0, FireRate = 0, Portablity = 0, Bullets = 0;
  /// The sprayer's picture (also what the tool bar shows while it is in use).
  eng::AssetRef<eng::Sprite> sprite;

  static void Reflect(eng::TypeBuilder<GunsItem>& t);
};

}  // namespace hc
