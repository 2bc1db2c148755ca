#pragma once
// GaragePanel: the vehicles, one page each (the menu scene keeps the list).
// Coin vehicles are bought after a confirmation; the lucky draw's vehicles
// are won there (the page says so and leads to the draw). The vehicle in use
// ("CurrentBikeNum") is parked beside the clinic on the main menu.
#include <cstdint>

#include "rewards/BikeItem.h"
#include "shell/BasePanel.h"
#include "shell/CoinDisplay.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace hc {

class MenuScene;

class GaragePanel : public BasePanel, public CoinDisplay {
 public:
  static constexpr const char* kPanelName = "GaragePanel";

  // --- fields in declaration order (scene data, but pageIndex and menuScene)
  eng::Ref<eng::Text> coins;
  eng::Ref<eng::Button> getCoinsBtn;
  eng::Ref<eng::Text> price;
  eng::Ref<eng::SceneObject> priceObj;
  eng::Ref<eng::Button> backBtn, prevBtn, nextBtn, buyBtn, useBtn;
  eng::Ref<eng::Image> usedBtn;
  int32_t pageIndex = 0;
  eng::Ref<MenuScene> menuScene;
  // The page's picture and name, and the lucky draw's note with its way there.
  eng::Ref<eng::Image> bikeImage;
  eng::Ref<eng::Text> bikeName;
  eng::Ref<eng::SceneObject> drawNote;
  eng::Ref<eng::Button> drawBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  /// Back to the first vehicle (finds the menu scene's list again when it is gone).
  void InitBike();
  /// The page's views for `state` (0, 1, 2).
  void ChangeState(int32_t state);
  void BuyBike();
  void UseBike();
  void PagePrev();
  void PageNext();
  void ChangeCoins() override;

  /// The vehicles of the menu scene, in the garage's order.
  std::vector<BikeItem*> Bikes() const;
  BikeItem* Shown() const;

  static void Reflect(eng::TypeBuilder<GaragePanel>& t);

 private:
  void ShowPage(int32_t index);
};

}  // namespace hc
