/*
 * Keeps an item card's views in step with its state: UpdateState shows one of the three buttons
 * and hides the others, with the price beside the buy button. Reflect exposes the card's fields
 * except state.
 */
#include "rewards/ShopItem.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace hc {
namespace {

template <class C>
void Show(const eng::Ref<C>& c, bool shown) {
  if (C* comp = c.get()) comp->gameObject()->SetActive(shown);
}

}  // namespace

void ShopItem::UpdateState(int32_t s) {
  // Kept before the range check: a 3 lands in state while the views stay as they were.
  state = s;
  if (s < 0 || s > 2) return;
  if (eng::SceneObject* p = priceObj.get()) p->SetActive(s == 0);
  Show(buyBtn, s == 0);
  Show(UseBtn, s == 1);
  Show(UsedBtn, s == 2);
}

void ShopItem::Reflect(eng::TypeBuilder<ShopItem>& t) {
  t.Field("id", &ShopItem::id)
      .Field("price", &ShopItem::price)
      .Field("priceObj", &ShopItem::priceObj)
      .Field("priceText", &ShopItem::priceText)
      .Field("buyBtn", &ShopItem::buyBtn)
      .Field("UseBtn", &ShopItem::UseBtn)
      .Field("UsedBtn", &ShopItem::UsedBtn)
      .Field("name", &ShopItem::name)
      .Field("nameCh", &ShopItem::nameCh)
      .Field("icon", &ShopItem::icon);
}

}  // namespace hc
