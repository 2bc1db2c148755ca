/*
 * Binds a sprayer's scene data to its members by name; state is left out, and the shop's GetGun
 * fills it from the saved ownership whenever it shows the sprayer.
 */
#include "rewards/GunsItem.h"

#include "engine/data/Reflect.h"

namespace hc {

void GunsItem::Reflect(eng::TypeBuilder<GunsItem>& t) {
  t.Field("id", &GunsItem::id)
      .Field("name", &GunsItem::name)
      .Field("nameCh", &GunsItem::nameCh)
      .Field("price", &GunsItem::price)
      .Field("Damage", &GunsItem::Damage)
      .Field("Accuracy", &GunsItem::Accuracy)
      .Field("FireRate", &GunsItem::FireRate)
      .Field("Portablity", &GunsItem::Portablity)
      .Field("Bullets", &GunsItem::Bullets)
      .Field("sprite", &GunsItem::sprite);
}

}  // namespace hc
