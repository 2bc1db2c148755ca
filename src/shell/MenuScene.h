#pragma once
// MenuScene: the menu scene's start-up component: time scale 1, then the
// main menu (built afresh on every arrival, since the loading scenes close it).
// It keeps the garage's vehicles (objects carrying BikeItem, in the garage's order).
#include <vector>

#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class MenuScene : public eng::Component {
 public:
  std::vector<eng::Ref<eng::SceneObject>> bikeItems;

  void Start() override;
  static void Reflect(eng::TypeBuilder<MenuScene>& t);
};

}  // namespace hc
