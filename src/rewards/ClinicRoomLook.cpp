/*
 * Tints the Image on its own object with the colour of the chosen room, once at Start and again
 * whenever Refresh is called.
 */
#include "rewards/ClinicRoomLook.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "rewards/ShopItems.h"

namespace hc {

int32_t ClinicRoomLook::RoomInUse(size_t rooms) {
  return ShopItems::InUse("NebbiTonItemSkin", "CurrentNebbitonSkinNum", rooms);
}

void ClinicRoomLook::Start() { Refresh(); }

void ClinicRoomLook::Refresh() {
  auto* wash = GetComponent<eng::Image>();
  // An empty list has no entry to index, so the tint stays as it is.
  if (!wash || colors.empty()) return;
  wash->color = colors[static_cast<size_t>(RoomInUse(colors.size()))];
}

void ClinicRoomLook::Reflect(eng::TypeBuilder<ClinicRoomLook>& t) { t.Field("colors", &ClinicRoomLook::colors); }

}  // namespace hc
