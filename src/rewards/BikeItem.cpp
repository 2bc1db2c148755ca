/*
 * Works out a vehicle's garage state from the settings store, joining the shop's record with the
 * lucky draw's flag.
 */
#include "rewards/BikeItem.h"

#include "engine/data/Reflect.h"
#include "engine/storage/Settings.h"
#include "profile/BrawnManager.h"
#include "rewards/ShopItems.h"

namespace hc {

CarState BikeItem::StoredState() const {
  int32_t s = ShopItems::Stored(BrawnManager::SaveBikeName, id);
  // The draw flag counts only while the shop record says kNot, so a won vehicle already in use
  // stays Used.
  if (s == ShopItems::kNot && wonInTheDraw() && eng::Prefs::GetInt(drawKey, 0) == 1) s = ShopItems::kOwned;
  return s == ShopItems::kUsed ? CarState::Used : s == ShopItems::kOwned ? CarState::Owned : CarState::Not;
}

void BikeItem::Reflect(eng::TypeBuilder<BikeItem>& t) {
  t.Field("id", &BikeItem::id)
      .Field("price", &BikeItem::price)
      .Field("name", &BikeItem::name)
      .Field("nameCh", &BikeItem::nameCh)
      .Field("sprite", &BikeItem::sprite)
      .Field("drawKey", &BikeItem::drawKey);
}

}  // namespace hc
