#pragma once
// ShopPanel: the role-and-outfit shop. Its role page sells who the doctor is
// (doctor Leo, doctor Mia, nurse Ana, doctor Bear: the portrait's face); its
// outfit page sells what the doctor wears over the coat (a stethoscope, a
// head mirror, glasses, a bow tie), of which none is worn at first. The coin
// panel refreshes its balance after a coin reward.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rewards/SkinShop.h"

namespace hc {

class WearItem;

class ShopPanel : public SkinShop {
 public:
  static constexpr const char* kPanelName = "ShopPanel";

  // --- fields (scene data; the skin fields come with the base)
  eng::Ref<eng::Button> RoleBtn, WearBtn;
  eng::Ref<eng::SceneObject> RoleForm, WearForm;
  std::vector<eng::Ref<WearItem>> wearItems;
  std::string SaveWearName = "RunItemWear";
  std::string SaveCurrentWearName = "CurrentWearNum";

  ShopPanel() {
    SaveSkinName = "RunItemSkin";
    SaveCurrentSkinName = "CurrentSkinNum";
  }

  void Init() override;
  void BuyWear(int32_t id);
  void UseWear(int32_t id);
  void RefWearItem();
  /// The role page shown, the outfit page hidden; the role tab lit.
  void ChangeRoleForm();
  /// The reverse.
  void ChangeWearForm();
  /// The tab of the page shown wears the lit picture (the role tab's at start).
  bool roleTabLit() const;
  /// Nothing: this shop shows no stamina.
  void ChangeBrawn() {}

  static void Reflect(eng::TypeBuilder<ShopPanel>& t);

 protected:
  void Close() override;

 private:
  WearItem* Wear(int32_t id) const;
  void LightTab(bool role);
  std::shared_ptr<eng::Sprite> litTab_, plainTab_;
};

}  // namespace hc
