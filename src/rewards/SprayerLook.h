#pragma once
// SprayerLook: a spray tool of the tool bar takes the look of the toy water
// sprayer in use (the gun shop). The pictures keep the tool's size and nozzle.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class SprayerLook : public eng::Component {
 public:
  std::vector<eng::AssetRef<eng::Sprite>> sprites;  // by sprayer id

  void Start() override;
  static void Reflect(eng::TypeBuilder<SprayerLook>& t);
};

}  // namespace hc
