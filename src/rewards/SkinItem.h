#pragma once
// SkinItem: a skin card (a doctor coat, a doctor or nurse look). When it
// starts it writes its price as "X" + price and binds its buy and use buttons
// to the shop it sits in.
#include "rewards/ShopItem.h"

namespace hc {

class SkinItem : public ShopItem {
 public:
  void Start() override;
  static void Reflect(eng::TypeBuilder<SkinItem>& t);
};

}  // namespace hc
