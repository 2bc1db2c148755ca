#pragma once
// GunShopPanel: the shop the main menu's Shop button opens. It shows one toy
// water sprayer at a time (arrows page through them) with its name, price and
// five stat bars that fill up when it is shown, buys sprayers for coins after
// a confirmation, and puts an owned one in use: the spray tools of the tool
// bar take its look. Sprayer 0 is always owned. A row of buttons leads on to
// the other shops: coats, looks, rooms and ambulances.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "shell/BasePanel.h"
#include "shell/CoinDisplay.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace hc {

class GunsItem;

class GunShopPanel : public BasePanel, public CoinDisplay {
 public:
  static constexpr const char* kPanelName = "GunShopPanel";
  static constexpr const char* kSavePrefix = "BrackwenGun";
  static constexpr float kFillStep = 0.01f;
  static constexpr int kBars = 5;

  // --- fields in declaration order (scene data, but the last two)
  std::vector<eng::Ref<GunsItem>> gunsItems;
  eng::Ref<eng::Button> buyBtn;
  eng::Ref<eng::Text> GunName, GunPrice;
  eng::Ref<eng::Image> damageBar, accuracyBar, fireRateBar, portablityBar, bulletsBar;
  eng::Ref<eng::Text> coins;
  eng::Ref<eng::Button> coinsBtn, closeBtn;
  std::string saveGunName = kSavePrefix;
  int32_t selectGunId = 0;
  // The layout's controls: paging, the choice, and the ways to the other shops.
  eng::Ref<eng::Button> prevBtn, nextBtn, useBtn;
  eng::Ref<eng::SceneObject> usedMark;
  eng::Ref<eng::Button> coatsBtn, looksBtn, roomsBtn, garageBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  /// Shows gun `id` (its object, name, price or "Owned", the bar fills).
  void GetGun(int32_t id);
  /// Buys gun `id` after the confirmation (too few coins: the coin panel, nothing else).
  void BuyGun(int32_t id);
  /// Puts owned gun `id` in use (the tool bar's sprayer).
  void UseGun(int32_t id);
  void ChangeCoins() override;
  /// Fills `picture` from 0 to `amount`, 0.01 a frame; a fill still running on it stops first.
  void SetFiller(eng::Image* picture, float amount);

  GunsItem* Gun(int32_t id) const;
  /// The sprayer in use (0 unless an owned one was chosen).
  static int32_t GunInUse();

  static void Reflect(eng::TypeBuilder<GunShopPanel>& t);

 private:
  eng::Routine Fill(eng::Ref<eng::Image> picture, float amount);
  void Page(int step);
  std::vector<std::pair<eng::Ref<eng::Image>, eng::RoutineHandle>> fills_;
};

}  // namespace hc
