/*
 * Dresses the doctor's portrait from the shop choices: Awake subscribes to ShopItems::changed, and
 * both that signal and OnEnable lead to Refresh, which asks for the choices anew.
 */
#include "rewards/DoctorLook.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "rewards/ShopItems.h"

namespace hc {
void DoctorLook::Awake() {
  ShopItems::changed.Connect(this, [this] { Refresh(); });
}

void DoctorLook::OnEnable() { Refresh(); }

void DoctorLook::Refresh() {
  // Coat and face are handled apart, so a missing picture or an empty list on one side leaves the
  // other working.
  if (eng::Image* c = coat.get(); c && !coatColors.empty())
    c->color = coatColors[static_cast<size_t>(ShopItems::InUse("TulmoItemSkin", "CurrentTulmoSkinNum", coatColors.size()))];
  if (eng::Image* h = head.get(); h && !heads.empty())
    h->SetSprite(heads[static_cast<size_t>(ShopItems::InUse("RunItemSkin", "CurrentSkinNum", heads.size()))].shared());
}

void DoctorLook::Reflect(eng::TypeBuilder<DoctorLook>& t) {
  t.Field("coat", &DoctorLook::coat)
      .Field("head", &DoctorLook::head)
      .Field("coatColors", &DoctorLook::coatColors)
      .Field("heads", &DoctorLook::heads);
}

}  // namespace hc
