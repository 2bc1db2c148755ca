/*
 * Fills in an outfit card's price and forwards its two buttons, with the card's `id`, to the shop
 * panel found among its parents.
 */
#include "rewards/WearItem.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "rewards/ShopPanel.h"

namespace hc {

void WearItem::Start() {
  // Done before the shop lookup, so a card outside any shop still shows its price.
  if (eng::Text* t = priceText.get()) t->text = std::to_string(price);
  auto* shop = GetComponentInParent<ShopPanel>();
  if (!shop) {
    eng::Log::Warning("WearItem ", id, " on \"", gameObject()->name(), "\" sits in no role-and-outfit shop");
    return;
  }
  if (eng::Button* b = buyBtn.get()) b->onClick.Connect(this, [shop, this] { shop->BuyWear(id); });
  if (eng::Button* b = UseBtn.get()) b->onClick.Connect(this, [shop, this] { shop->UseWear(id); });
}

void WearItem::Reflect(eng::TypeBuilder<WearItem>& t) { t.Inherit<ShopItem>(); }

}  // namespace hc
