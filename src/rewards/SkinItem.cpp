/*
 * Fills in a skin card's price and connects its buttons to the enclosing shop.
 */
#include "rewards/SkinItem.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "rewards/ItemShop.h"

namespace hc {

void SkinItem::Start() {
  if (eng::Text* t = priceText.get()) t->text = "X" + std::to_string(price);
  // The price is written before this lookup, so a card outside any shop still shows it. A missing
  // button is simply left unbound.
  ItemShop* shop = ItemShop::Of(gameObject());
  if (!shop) {
    eng::Log::Warning("SkinItem ", id, " on \"", gameObject()->name(), "\" sits in no shop; its buttons do nothing");
    return;
  }
  // The shop is a parent: it lives as long as this card.
  if (eng::Button* b = buyBtn.get()) b->onClick.Connect(this, [shop, this] { shop->Buy(id); });
  if (eng::Button* b = UseBtn.get()) b->onClick.Connect(this, [shop, this] { shop->Use(id); });
}

void SkinItem::Reflect(eng::TypeBuilder<SkinItem>& t) { t.Inherit<ShopItem>(); }

}  // namespace hc
