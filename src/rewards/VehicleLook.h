#pragma once
// VehicleLook: the vehicle in use from the garage ("CurrentBikeNum"), parked
// beside the clinic on the main menu. The pictures come from the menu
// scene's vehicle list.
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class VehicleLook : public eng::Component {
 public:
  void Refresh();
  void Awake() override;
  void OnEnable() override;
  static void Reflect(eng::TypeBuilder<VehicleLook>& t);
};

}  // namespace hc
