#include "rewards/DoctorLook.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "rewards/ShopItems.h"

namespace hc {
namespace {

// An id in use only counts when its item is owned; otherwise item 0.
size_t InUse(const std::string& prefix, const std::string& currentKey, size_t count) {
  const int32_t id = ShopItems::Current(currentKey, 0);
  if (id <= 0 || static_cast<size_t>(id) >= count || ShopItems::Stored(prefix, id) == ShopItems::kNot) return 0;
  return static_cast<size_t>(id);
}

}  // namespace

void DoctorLook::Awake() {
  ShopItems::changed.Connect(this, [this] { Refresh(); });
}

void DoctorLook::OnEnable() { Refresh(); }

void DoctorLook::Refresh() {
  if (eng::Image* c = coat.get(); c && !coatColors.empty())
    c->color = coatColors[InUse("TulmoItemSkin", "CurrentTulmoSkinNum", coatColors.size())];
  if (eng::Image* h = head.get(); h && !heads.empty())
    h->SetSprite(heads[InUse("RunItemSkin", "CurrentSkinNum", heads.size())].shared());
}

void DoctorLook::Reflect(eng::TypeBuilder<DoctorLook>& t) {
  t.Field("coat", &DoctorLook::coat)
      .Field("head", &DoctorLook::head)
      .Field("coatColors", &DoctorLook::coatColors)
      .Field("heads", &DoctorLook::heads);
}

}  // namespace hc
