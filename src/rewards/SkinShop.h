#pragma once
// SkinShop: what the coat shop (SkinShopPanel) and the role-and-outfit shop
// (ShopPanel) share: the coin balance with its buttons, a list of skin cards
// stored under a prefix with a current-item key, item 0 in use from the
// start, buying after a confirmation and choosing the skin in use.
#include <cstdint>
#include <string>
#include <vector>

#include "rewards/ItemShop.h"
#include "shell/BasePanel.h"
#include "shell/CoinDisplay.h"

namespace eng {
class Text;
}

namespace hc {

class SkinItem;

class SkinShop : public BasePanel, public ItemShop, public CoinDisplay {
 public:
  // --- fields (scene data; each panel gives its keys)
  eng::Ref<eng::Text> coins;
  eng::Ref<eng::Button> CloseBtn, GetCoinsBtn;
  std::vector<eng::Ref<SkinItem>> skinItems;
  std::string SaveSkinName;
  std::string SaveCurrentSkinName;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  /// Buys skin `id` after the confirmation (the sound first).
  void Buy(int32_t id) override;
  /// Puts skin `id` in use (the sound first).
  void Use(int32_t id) override;
  /// Every card <- its stored state.
  void RefItem();
  void ChangeCoins() override;

  static void Reflect(eng::TypeBuilder<SkinShop>& t);

 protected:
  /// Closes this panel through the framework.
  virtual void Close() = 0;
  SkinItem* Item(int32_t id) const;
};

}  // namespace hc
