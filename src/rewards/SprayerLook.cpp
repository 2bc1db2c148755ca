/*
 * Sets the picture once, at start, from the sprayer in use.
 */
#include "rewards/SprayerLook.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "rewards/GunShopPanel.h"

namespace hc {

void SprayerLook::Start() {
  auto* picture = GetComponent<eng::Image>();
  const size_t id = static_cast<size_t>(GunShopPanel::GunInUse());
  // A negative id turns into a huge index, so this one bound rejects it too.
  if (picture && id < sprites.size() && sprites[id]) picture->SetSprite(sprites[id].shared());
}

void SprayerLook::Reflect(eng::TypeBuilder<SprayerLook>& t) { t.Field("sprites", &SprayerLook::sprites); }

}  // namespace hc
