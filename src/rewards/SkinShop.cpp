/*
 * Implements the shop behaviour that concrete skin panels share. Ownership and the current choice
 * live in the store under the two key names, which a derived panel must set before Init runs. Buy
 * and Use change the store, and RefItem then copies it back onto the cards, so the cards hold no
 * truth of their own.
 */
#include "rewards/SkinShop.h"

#include "bridge/AdShow.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "profile/BrawnManager.h"
#include "rewards/ShopConfirmPanel.h"
#include "rewards/ShopItems.h"
#include "rewards/SkinItem.h"
#include "shell/GetCoinsPanel.h"
#include "shell/UIManager.h"

namespace hc {

void SkinShop::Init() {
  BindAction(CloseBtn, "CloseBtn", [this] { Close(); });
  BindAction(GetCoinsBtn, "GetCoinsBtn", [] { UIManager::instance().ShowPanel<GetCoinsPanel>(); });
  // This runs before RefItem so that the first drawing of the cards already shows the starting
  // skin in use.
  ShopItems::FirstInUse(SaveSkinName, SaveCurrentSkinName);
  RefItem();
  ChangeCoins();
}

void SkinShop::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void SkinShop::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

SkinItem* SkinShop::Item(int32_t id) const { return ShopItems::ById(skinItems, id); }

void SkinShop::Buy(int32_t id) {
  ClickSound();
  SkinItem* item = Item(id);
  if (!item) return;
  eng::Ref<SkinShop> self = this;
  auto icon = item->icon ? item->icon->sprite.shared() : nullptr;
  // The cards are refreshed from the callback, not here, since the purchase awaits a confirmation;
  // by then the panel may be gone, hence the tested reference.
  ShopConfirmPanel::Purchase(icon, item->nameCh, item->name, item->price, SaveSkinName, id, [self] {
    if (SkinShop* p = self.get()) p->RefItem();
  });
}

void SkinShop::Use(int32_t id) {
  ClickSound();
  // An unknown id or a skin that is not owned changes nothing beyond the click sound.
  if (!Item(id) || ShopItems::Stored(SaveSkinName, id) == ShopItems::kNot) return;
  ShopItems::Choose(SaveSkinName, SaveCurrentSkinName, id, static_cast<int32_t>(skinItems.size()));
  RefItem();
}

void SkinShop::RefItem() {
  for (auto& i : skinItems)
    if (SkinItem* item = i.get()) item->UpdateState(ShopItems::Stored(SaveSkinName, item->id));
}

void SkinShop::ChangeCoins() {
  if (eng::Text* t = coins.get()) t->text = std::to_string(BrawnManager::instance().Coins());
}

void SkinShop::Reflect(eng::TypeBuilder<SkinShop>& t) {
  t.Inherit<BasePanel>()
      .Field("coins", &SkinShop::coins)
      .Field("CloseBtn", &SkinShop::CloseBtn)
      .Field("GetCoinsBtn", &SkinShop::GetCoinsBtn)
      .Field("skinItems", &SkinShop::skinItems)
      .Method("Buy", &SkinShop::Buy)
      .Method("Use", &SkinShop::Use);
}

}  // namespace hc
