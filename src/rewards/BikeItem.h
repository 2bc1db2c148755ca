#pragma once
// BikeItem: one vehicle of the garage (an ambulance, the trailer clinic, the
// rescue truck ...), kept by the menu scene in the garage's order; its id is
// what "CurrentBikeNum" holds when it is in use. A vehicle with a
// `drawKey` is not sold: the lucky draw wins it (that key holds 1 then).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

enum class CarState : int32_t { Not = 0, Owned = 1, Used = 2 };

class BikeItem : public eng::Component {
 public:
  // --- fields in declaration order (scene data, but state)
  int32_t id = 0;
  int32_t price = 0;
  CarState state = CarState::Not;
  std::string name, nameCh;
  eng::AssetRef<eng::Sprite> sprite;
  std::string drawKey;

  bool wonInTheDraw() const { return !drawKey.empty(); }
  /// The stored state; a draw vehicle that was won counts as owned.
  CarState StoredState() const;

  static void Reflect(eng::TypeBuilder<BikeItem>& t);
};

}  // namespace hc
