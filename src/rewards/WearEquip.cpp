/*
 * Shows the one outfit in use, once at start and again whenever ShopItems signals a change.
 */
#include "rewards/WearEquip.h"

#include "engine/data/Reflect.h"
#include "rewards/ShopItems.h"

namespace hc {

void WearEquip::Awake() {
  ShopItems::changed.Connect(this, [this] { Refresh(); });
}

void WearEquip::Start() { Refresh(); }

void WearEquip::Refresh() {
  for (auto& w : wears)
    if (eng::SceneObject* o = w.get()) o->SetActive(false);
  // All outfits are off by now, so -1, or 3 with only three entries in `wears`, leaves none
  // showing.
  const int32_t worn = ShopItems::Current("CurrentWearNum", -1);
  if (worn >= 0 && worn <= 3 && static_cast<size_t>(worn) < wears.size())
    if (eng::SceneObject* o = wears[static_cast<size_t>(worn)].get()) o->SetActive(true);
}

void WearEquip::Reflect(eng::TypeBuilder<WearEquip>& t) { t.Field("wears", &WearEquip::wears); }

}  // namespace hc
