/*
 * Shows one box's prize picture: InitItem sets the sprite and amount at scale 0, and ShowImg grows
 * it, at once for a box already open or later when GirdPanel opens it.
 */
#include "rewards/GirdImg.h"

#include "engine/data/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "rewards/GirdPanel.h"

namespace hc {

// Reads id, type and state, so the panel sets type and state first; it also fetches reward,
// without which ShowImg only records the state.
void GirdImg::InitItem() {
  reward = GetComponent<eng::Image>();
  eng::Image* image = reward.get();
  if (!image) return;
  if (auto* panel = GetComponentInParent<GirdPanel>()) image->SetSprite(panel->GetImg(type));
  if (auto* t = amountText.get()) t->text = "+" + std::to_string(GirdPanel::PrizeOf(id).amount);
  gameObject()->SetLocalScale({0, 0, 0});
  if (state == 1) ShowImg();
}

void GirdImg::ShowImg() {
  state = 1;
  eng::Image* image = reward.get();
  if (!image) return;
  image->SetNativeSize();
  eng::Tween::Scale(gameObject(), eng::Vec3{1, 1, 1}, kGrowSeconds).SetEase(eng::Ease::OutBack).SetUpdate(true).SetAutoKill(false);
}

void GirdImg::Reflect(eng::TypeBuilder<GirdImg>& t) {
  t.Field("id", &GirdImg::id).Field("type", &GirdImg::type).Field("state", &GirdImg::state).Field("amountText", &GirdImg::amountText);
}

}  // namespace hc
