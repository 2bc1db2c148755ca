/*
 * Climbs from the object to its root, returning the first component that also implements ItemShop;
 * a null object gives null.
 */
#include "rewards/ItemShop.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace hc {

ItemShop* ItemShop::Of(eng::SceneObject* obj) {
  for (eng::SceneObject* o = obj; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* shop = dynamic_cast<ItemShop*>(c.get())) return shop;
  return nullptr;
}

}  // namespace hc
