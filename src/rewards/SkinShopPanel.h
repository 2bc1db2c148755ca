#pragma once
// SkinShopPanel: the doctor coats. The coat in use is the one the doctor's
// portrait wears (the main menu and this shop's own preview).
#include "rewards/SkinShop.h"

namespace hc {

class SkinShopPanel : public SkinShop {
 public:
  static constexpr const char* kPanelName = "SkinShopPanel";
  SkinShopPanel() {
    SaveSkinName = "TulmoItemSkin";
    SaveCurrentSkinName = "CurrentTulmoSkinNum";
  }
  static void Reflect(eng::TypeBuilder<SkinShopPanel>& t);

 protected:
  void Close() override;
};

}  // namespace hc
