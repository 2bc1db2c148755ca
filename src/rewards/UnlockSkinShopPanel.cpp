/*
 * Runs the video unlock and the choice of a room. A card's click enters UnLock, which asks the
 * question; a yes leads to UnLockSkin, which requests the video, and OnVideo stores the outcome.
 * The stored values under SaveSkinName decide what is owned, and RefItem copies them to the cards
 * after each change made here.
 */
#include "rewards/UnlockSkinShopPanel.h"

#include "audio/BKMusic.h"
#include "bridge/AdShow.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "rewards/ShopConfirmPanel.h"
#include "rewards/ShopItems.h"
#include "rewards/UnlockSkinItem.h"
#include "shell/UIManager.h"

namespace hc {

void UnlockSkinShopPanel::Init() {
  BindAction(CloseBtn, "CloseBtn", [] { UIManager::instance().HidePanel<UnlockSkinShopPanel>(); });
  // Comes before RefItem, so that the cards are painted from the settled starting choice.
  ShopItems::FirstInUse(SaveSkinName, SaveCurrentSkinName);
  RefItem();
}

void UnlockSkinShopPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void UnlockSkinShopPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

UnlockSkinItem* UnlockSkinShopPanel::Item(int32_t id) const { return ShopItems::ById(skinItems, id); }

void UnlockSkinShopPanel::UnLock(int32_t id) {
  UnlockSkinItem* item = Item(id);
  if (!item) return;
  // UnLockSkin takes no argument and finds the chosen room here, so this is set before the
  // question can be answered.
  tempId = id;
  // Its own question: the level unlock panel once stood in here and unlocked a level instead.
  eng::Ref<UnlockSkinShopPanel> self = this;
  auto icon = item->icon ? item->icon->sprite.shared() : nullptr;
  ShopConfirmPanel* q = ShopConfirmPanel::Ask(icon, item->nameCh, item->name, ShopConfirmPanel::kVideo, [self] {
    if (UnlockSkinShopPanel* p = self.get()) p->UnLockSkin();
  });
  // A room's card lays its colour wash over the shared room picture: the question shows that colour too.
  eng::SceneObject* wash = item->icon ? item->icon->gameObject()->FindChild("Wash") : nullptr;
  auto* washImage = wash ? wash->GetComponent<eng::Image>() : nullptr;
  if (q && q->picture && washImage) {
    const eng::Color c = washImage->color;
    // This is the wash blended over white, used as an opaque tint. With alpha 0.5 and red 0.2, red
    // becomes 1 - 0.5 + 0.1 = 0.6; with alpha 0 the tint is plain white.
    q->picture->color = {1 - c.a + c.r * c.a, 1 - c.a + c.g * c.a, 1 - c.a + c.b * c.a, 1};
  }
}

void UnlockSkinShopPanel::UnLockSkin() {
  eng::Ref<UnlockSkinShopPanel> self = this;
  // Id and key are copied because another UnLock may change tempId while the video plays.
  const int32_t id = tempId;
  std::string prefix = SaveSkinName;
  RequestVideo("unlockSkin", [self, id, prefix](bool ok) { OnVideo(ok, self, id, prefix); });
}

// Static, so it needs no living panel. Only a room still stored as kNot becomes kOwned; one
// already in use is not set back.
void UnlockSkinShopPanel::OnVideo(bool ok, eng::Ref<UnlockSkinShopPanel> panel, int32_t id, std::string prefix) {
  if (!ok) {
    AdShow::AdAlert("领取皮肤失败!", "Failed to claim skin!");
    return;
  }
  // The unlock stands even if the shop closed while the video played.
  if (ShopItems::Stored(prefix, id) == ShopItems::kNot) ShopItems::Store(prefix, id, ShopItems::kOwned);
  if (UnlockSkinShopPanel* p = panel.get()) p->RefItem();
  if (auto* music = BKMusic::instance()) music->PlaySound("Sounds/unlock");
  AdShow::AdAlert("恭喜成功获得新皮肤!", "Congratulations on successfully obtaining a new skin!");
}

void UnlockSkinShopPanel::Use(int32_t id) {
  // An id without a card, or a room not yet unlocked, leaves the current choice alone.
  if (!Item(id) || ShopItems::Stored(SaveSkinName, id) == ShopItems::kNot) return;
  ShopItems::Choose(SaveSkinName, SaveCurrentSkinName, id, static_cast<int32_t>(skinItems.size()));
  RefItem();
}

void UnlockSkinShopPanel::RefItem() {
  for (auto& i : skinItems)
    if (UnlockSkinItem* item = i.get()) item->UpdateState(ShopItems::Stored(SaveSkinName, item->id));
}

void UnlockSkinShopPanel::Reflect(eng::TypeBuilder<UnlockSkinShopPanel>& t) {
  t.Inherit<BasePanel>()
      .Field("CloseBtn", &UnlockSkinShopPanel::CloseBtn)
      .Field("skinItems", &UnlockSkinShopPanel::skinItems)
      .Method("UnLock", &UnlockSkinShopPanel::UnLock)
      .Method("UnLockSkin", &UnlockSkinShopPanel::UnLockSkin)
      .Method("Use", &UnlockSkinShopPanel::Use);
}

}  // namespace hc
