#pragma once
// ClinicRoomLook: the colour wash over the play scene's clinic room, by the
// room in use (UnlockSkinShopPanel, "CurrentNebbitonSkinNum"); room 0 is the
// plain mint clinic (its colour is see-through).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class ClinicRoomLook : public eng::Component {
 public:
  std::vector<eng::Color> colors;  // by room id

  /// The room in use (0 unless an unlocked one was chosen).
  static int32_t RoomInUse(size_t rooms);
  void Refresh();
  void Start() override;
  static void Reflect(eng::TypeBuilder<ClinicRoomLook>& t);
};

}  // namespace hc
