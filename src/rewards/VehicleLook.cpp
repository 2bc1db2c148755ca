/*
 * Keeps an image in step with the vehicle in use. Refresh runs on each enable and whenever
 * ShopItems signals a change, and looks the picture up again each time instead of caching it.
 */
#include "rewards/VehicleLook.h"

#include "engine/core/Engine.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "profile/BrawnManager.h"
#include "rewards/BikeItem.h"
#include "rewards/ShopItems.h"
#include "shell/MenuScene.h"

namespace hc {

void VehicleLook::Awake() {
  ShopItems::changed.Connect(this, [this] { Refresh(); });
}

void VehicleLook::OnEnable() { Refresh(); }

void VehicleLook::Refresh() {
  auto* picture = GetComponent<eng::Image>();
  auto* menu = eng::Engine::Current()->FindObjectOfType<MenuScene>(true);
  if (!picture || !menu) return;
  const int32_t current = ShopItems::Current(BrawnManager::SaveCurrentBike, 0);
  BikeItem* first = nullptr;
  for (auto& o : menu->bikeItems) {
    auto* bike = o ? o->GetComponent<BikeItem>() : nullptr;
    if (!bike) continue;
    if (!first) first = bike;
    // Both tests must hold: if the current id is 3 but bike 3 is not stored as Used, the first
    // bike's picture is shown.
    if (bike->id == current && bike->StoredState() == CarState::Used) {
      picture->SetSprite(bike->sprite.shared());
      return;
    }
  }
  if (first) picture->SetSprite(first->sprite.shared());
}

void VehicleLook::Reflect(eng::TypeBuilder<VehicleLook>&) {}

}  // namespace hc
