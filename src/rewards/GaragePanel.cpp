/*
 * Pages through the vehicles that the menu scene holds and offers the action that fits the one
 * shown. Bikes() rebuilds the list from the scene on every call and pageIndex points into it;
 * ShowPage fills in the picture and name, then ChangeState picks the buttons. InitBike loads the
 * stored states into the BikeItems, on opening and again on hiding. BuyBike and UseBike then
 * change state and views themselves, so the page is right without another read.
 */
#include "rewards/GaragePanel.h"

#include "audio/BKMusic.h"
#include "bridge/AdShow.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "profile/BrawnManager.h"
#include "rewards/ShopConfirmPanel.h"
#include "rewards/ShopItems.h"
#include "shell/GetCoinsPanel.h"
#include "shell/MenuScene.h"
#include "shell/UIManager.h"

namespace hc {
namespace {

void CarSound() {
  if (auto* music = BKMusic::instance()) music->PlaySound("Sounds/CarStart");
}

template <class C>
void Show(const eng::Ref<C>& c, bool shown) {
  if (C* comp = c.get()) comp->gameObject()->SetActive(shown);
}

}  // namespace

// Empty slots are skipped, so a page number is a place in this list and not in bikeItems: with
// only slot 1 empty, page 1 is slot 2. The pointers are raw and meant for use at once; BuyBike
// keeps a Ref for later.
std::vector<BikeItem*> GaragePanel::Bikes() const {
  std::vector<BikeItem*> out;
  if (MenuScene* m = menuScene.get())
    for (auto& o : m->bikeItems)
      if (eng::SceneObject* obj = o.get())
        if (auto* bike = obj->GetComponent<BikeItem>()) out.push_back(bike);
  return out;
}

BikeItem* GaragePanel::Shown() const {
  std::vector<BikeItem*> bikes = Bikes();
  return pageIndex >= 0 && static_cast<size_t>(pageIndex) < bikes.size() ? bikes[static_cast<size_t>(pageIndex)] : nullptr;
}

void GaragePanel::Init() {
  Bind(backBtn, "backBtn", [] {
    // Back to where the garage was opened from (the shop over the menu).
    UIManager::instance().HidePanel<GaragePanel>();
    ClickSound();
  });
  BindAction(getCoinsBtn, "getCoinsBtn", [] { UIManager::instance().ShowPanel<GetCoinsPanel>(); });
  Bind(prevBtn, "prevBtn", [this] {
    PagePrev();
    CarSound();
  });
  Bind(nextBtn, "nextBtn", [this] {
    PageNext();
    CarSound();
  });
  BindAction(buyBtn, "buyBtn", [this] { BuyBike(); });
  BindAction(useBtn, "useBtn", [this] { UseBike(); });
  BindAction(drawBtn, "drawBtn", [] { UIManager::instance().Show("DrawPanel"); });
  ShopItems::FirstInUse(BrawnManager::SaveBikeName, BrawnManager::SaveCurrentBike);
  InitBike();
  ChangeCoins();
}

void GaragePanel::ShowPanel() {
  BasePanel::ShowPanel();
  InitBike();
  AdShow::AdCom();
}

void GaragePanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  InitBike();
  AdShow::AdHome();
}

void GaragePanel::InitBike() {
  pageIndex = 0;
  if (!menuScene) menuScene = eng::Engine::Current()->FindObjectOfType<MenuScene>(true);
  if (!menuScene) eng::Log::Warning("GaragePanel: no menu scene with the vehicles");
  // Overwrites each state with the stored one, so a change made elsewhere, such as in the draw,
  // shows on the next opening.
  for (BikeItem* bike : Bikes()) bike->state = bike->StoredState();
  ShowPage(0);
}

void GaragePanel::ShowPage(int32_t index) {
  std::vector<BikeItem*> bikes = Bikes();
  if (bikes.empty()) return;
  const int32_t n = static_cast<int32_t>(bikes.size());
  // Wraps both ways: with 5 vehicles, index 5 gives 0, and -1 gives -1 % 5 = -1, then 4. C++ keeps
  // the sign of the dividend, hence the added n.
  pageIndex = ((index % n) + n) % n;
  BikeItem* bike = bikes[static_cast<size_t>(pageIndex)];
  if (eng::Image* i = bikeImage.get()) i->SetSprite(bike->sprite.shared());
  if (eng::Text* t = bikeName.get()) t->text = AdShow::AdFanYi(bike->nameCh, bike->name);
  ChangeState(static_cast<int32_t>(bike->state));
}

void GaragePanel::PageNext() {
  ShowPage(pageIndex + 1);
  AdShow::AdCom();
}

void GaragePanel::PagePrev() {
  ShowPage(pageIndex - 1);
  AdShow::AdCom();
}

// Only the views change here; a caller that changes the vehicle sets bike->state itself. State 0
// shows the price and buyBtn, or the note and drawBtn for a draw vehicle; 1 shows useBtn; 2 shows
// usedBtn.
void GaragePanel::ChangeState(int32_t state) {
  BikeItem* bike = Shown();
  if (!bike) return;
  if (eng::Text* t = price.get()) t->text = "X" + std::to_string(bike->price);
  const bool draw = bike->wonInTheDraw() && state == 0;
  if (eng::SceneObject* p = priceObj.get()) p->SetActive(state == 0 && !draw);
  Show(buyBtn, state == 0 && !draw);
  Show(useBtn, state == 1);
  Show(usedBtn, state == 2);
  if (eng::SceneObject* n = drawNote.get()) n->SetActive(draw);
  Show(drawBtn, draw);
}

void GaragePanel::BuyBike() {
  BikeItem* bike = Shown();
  if (!bike || bike->wonInTheDraw() || bike->state != CarState::Not) return;
  eng::Ref<GaragePanel> self = this;
  eng::Ref<BikeItem> bought = bike;
  // The callback may run after the page has turned or the panel has gone, so it holds Refs. The
  // vehicle becomes owned in both cases; the buttons change only if it is still the one shown.
  ShopConfirmPanel::Purchase(bike->sprite.shared(), bike->nameCh, bike->name, bike->price, BrawnManager::SaveBikeName,
                             bike->id, [self, bought] {
                               BikeItem* b = bought.get();
                               GaragePanel* p = self.get();
                               if (!b) return;
                               b->state = CarState::Owned;
                               if (p && p->Shown() == b) p->ChangeState(1);
                             });
}

void GaragePanel::UseBike() {
  BikeItem* bike = Shown();
  if (!bike || bike->state == CarState::Not) return;
  std::vector<BikeItem*> bikes = Bikes();
  // A draw vehicle won but never stored: it becomes owned as it is chosen.
  for (BikeItem* b : bikes)
    if (b->state == CarState::Used) b->state = CarState::Owned;
  ShopItems::Choose(BrawnManager::SaveBikeName, BrawnManager::SaveCurrentBike, bike->id, static_cast<int32_t>(bikes.size()));
  // Set after the loop above has turned the used vehicle back to owned, so just one stays in use,
  // even when the one chosen was in use already.
  bike->state = CarState::Used;
  ChangeState(2);
}

void GaragePanel::ChangeCoins() {
  if (eng::Text* t = coins.get()) t->text = std::to_string(BrawnManager::instance().Coins());
}

void GaragePanel::Reflect(eng::TypeBuilder<GaragePanel>& t) {
  t.Inherit<BasePanel>()
      .Field("coins", &GaragePanel::coins)
      .Field("getCoinsBtn", &GaragePanel::getCoinsBtn)
      .Field("price", &GaragePanel::price)
      .Field("priceObj", &GaragePanel::priceObj)
      .Field("backBtn", &GaragePanel::backBtn)
      .Field("prevBtn", &GaragePanel::prevBtn)
      .Field("nextBtn", &GaragePanel::nextBtn)
      .Field("buyBtn", &GaragePanel::buyBtn)
      .Field("useBtn", &GaragePanel::useBtn)
      .Field("usedBtn", &GaragePanel::usedBtn)
      .Field("bikeImage", &GaragePanel::bikeImage)
      .Field("bikeName", &GaragePanel::bikeName)
      .Field("drawNote", &GaragePanel::drawNote)
      .Field("drawBtn", &GaragePanel::drawBtn)
      .Method("PagePrev", &GaragePanel::PagePrev)
      .Method("PageNext", &GaragePanel::PageNext);
}

}  // namespace hc
