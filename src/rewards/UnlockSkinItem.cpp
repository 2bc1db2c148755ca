/*
 * Shows one of three views on a card and passes its clicks, with the card's `id`, to the shop
 * panel above it. The card decides nothing itself: the shop changes the stored state and hands it
 * back through UpdateState.
 */
#include "rewards/UnlockSkinItem.h"

#include "audio/BKMusic.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "rewards/UnlockSkinShopPanel.h"

namespace hc {

void UnlockSkinItem::UpdateState(int32_t s) {
  state = s;
  // An out-of-range value is still kept in `state`, but the three views stay as they were.
  if (s < 0 || s > 2) return;
  if (eng::Button* b = unlockBtn.get()) b->gameObject()->SetActive(s == 0);
  if (eng::Button* b = unlockedBtn.get()) b->gameObject()->SetActive(s == 1);
  if (eng::SceneObject* m = usedMark.get()) m->SetActive(s == 2);
}

void UnlockSkinItem::Start() {
  auto* shop = GetComponentInParent<UnlockSkinShopPanel>();
  if (!shop) {
    eng::Log::Warning("UnlockSkinItem ", id, " on \"", gameObject()->name(), "\" sits in no unlock shop");
    return;
  }
  // The handlers read `id` at the click, not at binding time, so they use whatever id the card
  // holds then.
  if (eng::Button* b = unlockBtn.get()) b->onClick.Connect(this, [shop, this] {
      shop->UnLock(id);
      if (auto* music = BKMusic::instance()) music->PlaySound("Sounds/Button");
    });
  if (eng::Button* b = unlockedBtn.get()) b->onClick.Connect(this, [shop, this] { shop->Use(id); });
}

void UnlockSkinItem::Reflect(eng::TypeBuilder<UnlockSkinItem>& t) {
  t.Field("id", &UnlockSkinItem::id)
      .Field("unlockBtn", &UnlockSkinItem::unlockBtn)
      .Field("unlockedBtn", &UnlockSkinItem::unlockedBtn)
      .Field("usedMark", &UnlockSkinItem::usedMark)
      .Field("name", &UnlockSkinItem::name)
      .Field("nameCh", &UnlockSkinItem::nameCh)
      .Field("icon", &UnlockSkinItem::icon);
}

}  // namespace hc
