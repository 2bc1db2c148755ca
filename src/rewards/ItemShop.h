#pragma once
// ItemShop: a shop whose item cards buy and choose through it. A card binds to
// the shop it sits in (the nearest one among its parents), so a card can
// never buy through another shop.
#include <cstdint>

namespace eng {
class SceneObject;
}

namespace hc {

class ItemShop {
 public:
  virtual ~ItemShop() = default;
  virtual void Buy(int32_t id) = 0;
  virtual void Use(int32_t id) = 0;

  /// The nearest ItemShop component on `obj` or its parents (null when none).
  static ItemShop* Of(eng::SceneObject* obj);
};

}  // namespace hc
