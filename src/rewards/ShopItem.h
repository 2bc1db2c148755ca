#pragma once
// ShopItem: one card of an item shop (the base of SkinItem and WearItem):
// its id (its index in the shop's list), price and state, and the views that
// follow the state: 0 price and buy button, 1 use button, 2 the in-use mark.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Button;
class Image;
class Text;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class ShopItem : public eng::Component {
 public:
  // --- fields in declaration order (scene data, but state)
  int32_t id = 0;
  int32_t price = 0;
  int32_t state = 0;
  eng::Ref<eng::SceneObject> priceObj;
  eng::Ref<eng::Text> priceText;
  eng::Ref<eng::Button> buyBtn, UseBtn, UsedBtn;
  /// The item's names (the confirmation asks about them) and its picture on the card.
  std::string name, nameCh;
  eng::Ref<eng::Image> icon;

  /// Switches the views to `s` (0, 1 or 2; any other value is only kept).
  void UpdateState(int32_t s);

  static void Reflect(eng::TypeBuilder<ShopItem>& t);
};

}  // namespace hc
