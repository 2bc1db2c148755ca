#pragma once
// WearItem: an outfit card of the role-and-outfit shop (a stethoscope, a
// head mirror, glasses, a bow tie). When it starts it writes its bare price
// and binds its buttons to BuyWear / UseWear of the shop it sits in.
#include "rewards/ShopItem.h"

namespace hc {

class WearItem : public ShopItem {
 public:
  void Start() override;
  static void Reflect(eng::TypeBuilder<WearItem>& t);
};

}  // namespace hc
