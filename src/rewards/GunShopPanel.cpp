/*
 * Drives the sprayer shop, which shows one gun of gunsItems at a time. Opening, paging, buying and
 * choosing all end in GetGun, the one place that redraws the name, bars, price and buttons and
 * moves selectGunId. Ownership and the gun in use live in the ShopItems store, not in the panel,
 * so GunInUse works without an open shop. Each stat bar is filled by its own routine, tracked in
 * fills_ so that a redraw can replace it.
 */
#include "rewards/GunShopPanel.h"

#include <algorithm>

#include "bridge/AdShow.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "profile/BrawnManager.h"
#include "rewards/GunsItem.h"
#include "rewards/ShopConfirmPanel.h"
#include "rewards/ShopItems.h"
#include "shell/GetCoinsPanel.h"
#include "shell/MsgPanel.h"
#include "shell/UIManager.h"

namespace hc {

// Null when the list has no such id; GetGun and BuyGun both check for it.
GunsItem* GunShopPanel::Gun(int32_t id) const { return ShopItems::ById(gunsItems, id); }

int32_t GunShopPanel::GunInUse() {
  // Being static, this reads ownership under kSavePrefix, while the rest of the panel uses
  // saveGunName. The two must hold the same text, or a gun bought here would never count as in
  // use.
  const int32_t id = ShopItems::Current(ShopItems::kCurrentGun, 0);
  // Only an owned sprayer can be in use (gun 0 always is owned).
  return id > 0 && ShopItems::Stored(kSavePrefix, id) == ShopItems::kOwned ? id : 0;
}

void GunShopPanel::Init() {
  GetGun(0);
  ChangeCoins();
  BindAction(coinsBtn, "coinsBtn", [] { UIManager::instance().ShowPanel<GetCoinsPanel>(); });
  BindAction(closeBtn, "closeBtn", [] { UIManager::instance().HidePanel<GunShopPanel>(); });
  // selectGunId is read at the tap, not when the button is bound, so buying and using act on the
  // gun then on show.
  BindAction(buyBtn, "buyBtn", [this] { BuyGun(selectGunId); });
  BindAction(useBtn, "useBtn", [this] { UseGun(selectGunId); });
  BindAction(prevBtn, "prevBtn", [this] { Page(-1); });
  BindAction(nextBtn, "nextBtn", [this] { Page(1); });
  // The shops no other screen opens, by class name.
  BindAction(coatsBtn, "coatsBtn", [] { UIManager::instance().Show("SkinShopPanel"); });
  BindAction(looksBtn, "looksBtn", [] { UIManager::instance().Show("ShopPanel"); });
  BindAction(roomsBtn, "roomsBtn", [] { UIManager::instance().Show("UnlockSkinShopPanel"); });
  BindAction(garageBtn, "garageBtn", [] { UIManager::instance().Show("GaragePanel"); });
}

void GunShopPanel::ShowPanel() {
  BasePanel::ShowPanel();
  // Each opening goes back to gun 0, whichever gun was viewed last or is in use.
  GetGun(0);
  ChangeCoins();
  AdShow::AdCom();
}

void GunShopPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void GunShopPanel::Page(int step) {
  if (gunsItems.empty()) return;
  const int n = static_cast<int>(gunsItems.size());
  // Treats ids as 0 to n-1, so the list's ids must run without gaps; at a gap GetGun keeps the
  // current gun and paging sticks there. Adding n before the second % handles the negative
  // remainder: with 5 guns, stepping back from 0 gives (-1 + 5) % 5 = 4.
  GetGun(((selectGunId + step) % n + n) % n);
}

void GunShopPanel::GetGun(int32_t id) {
  GunsItem* gun = Gun(id);
  // An unknown id changes nothing: the selection and the screen stay on the previous gun.
  if (!gun) {
    eng::Log::Warning("GunShopPanel: no gun ", id, " in the list");
    return;
  }
  selectGunId = id;
  for (auto& g : gunsItems)
    if (GunsItem* other = g.get()) other->gameObject()->SetActive(other == gun);
  if (eng::Text* t = GunName.get()) t->text = AdShow::AdFanYi(gun->nameCh, gun->name);
  SetFiller(damageBar.get(), gun->Damage);
  SetFiller(accuracyBar.get(), gun->Accuracy);
  SetFiller(fireRateBar.get(), gun->FireRate);
  SetFiller(portablityBar.get(), gun->Portablity);
  SetFiller(bulletsBar.get(), gun->Bullets);
  // The state on the item is only a copy, refreshed from the store on each redraw, so a purchase
  // must be stored before GetGun runs to show up here.
  gun->state = ShopItems::Stored(saveGunName, id);
  if (id == 0) {  // the first sprayer is always owned
    gun->state = ShopItems::kOwned;
    // Written to the store as well as to the item, because UseGun and other readers check the
    // store and not gun->state.
    ShopItems::Store(saveGunName, 0, ShopItems::kOwned);
  }
  // One of three looks results: not owned shows the price and buyBtn, owned but idle shows useBtn,
  // and in use shows usedMark with neither button.
  const bool owned = gun->state == ShopItems::kOwned;
  const bool inUse = owned && GunInUse() == id;
  if (eng::Text* t = GunPrice.get())
    t->text = owned ? AdShow::AdFanYi("已拥有", "Owned") : std::to_string(gun->price) + AdShow::AdFanYi(" 金币", " Coins");
  if (eng::Button* b = buyBtn.get()) b->gameObject()->SetActive(!owned);
  if (eng::Button* b = useBtn.get()) b->gameObject()->SetActive(owned && !inUse);
  if (eng::SceneObject* m = usedMark.get()) m->SetActive(inUse);
}

void GunShopPanel::BuyGun(int32_t id) {
  GunsItem* gun = Gun(id);
  if (!gun) return;
  // The purchase ends in a callback, by which time the panel may be gone. The Ref then reads null
  // and the redraw is skipped, but the success message still appears.
  eng::Ref<GunShopPanel> self = this;
  ShopConfirmPanel::Purchase(gun->sprite.shared(), gun->nameCh, gun->name, gun->price, saveGunName, id, [self, id] {
    if (GunShopPanel* p = self.get()) p->GetGun(id);
    if (auto* msg = UIManager::instance().ShowPanel<MsgPanel>())
      msg->SetMessage(AdShow::AdFanYi("购买商品成功!", "Buy item successful!"));
  });
}

void GunShopPanel::UseGun(int32_t id) {
  // Ownership is checked again in the store, so a call for a gun not yet bought does nothing.
  if (ShopItems::Stored(saveGunName, id) != ShopItems::kOwned) return;
  eng::Prefs::SetInt(ShopItems::kCurrentGun, id);
  eng::Prefs::Save();
  // Emitted after the choice is stored, so a listener that asks GunInUse gets the new gun.
  ShopItems::changed.Emit();
  GetGun(id);
}

void GunShopPanel::ChangeCoins() {
  if (eng::Text* t = coins.get()) t->text = std::to_string(BrawnManager::instance().Coins());
}

void GunShopPanel::SetFiller(eng::Image* picture, float amount) {
  if (!picture) return;
  // A fill still running on this bar stops first, or both would keep adding to it.
  for (auto it = fills_.begin(); it != fills_.end();) {
    // Entries whose image no longer exists are dropped in the same pass. Finished fills stay
    // listed until their bar is filled again, so the list holds at most one entry per living bar.
    if (!it->first || it->first.get() == picture) {
      StopRoutine(it->second);
      it = fills_.erase(it);
    } else {
      ++it;
    }
  }
  // Fill only ever raises the amount, so the bar has to start from 0 to show a value lower than
  // the last one.
  picture->fillAmount = 0;
  fills_.push_back({picture, StartRoutine(Fill(picture, std::clamp(amount, 0.0f, 1.0f)))});
}

eng::Routine GunShopPanel::Fill(eng::Ref<eng::Image> picture, float amount) {
  // Steps by frame, not by time: a stat of 0.5 takes about 50 frames, and 0 ends at once. The
  // picture is looked up again after each wait because it may be destroyed in between.
  while (picture && picture->fillAmount < amount) {
    co_await eng::NextFrame();
    if (eng::Image* p = picture.get()) p->fillAmount = std::min(amount, p->fillAmount + kFillStep);
  }
}

// saveGunName and selectGunId are not listed, so they keep the defaults of the class instead of
// coming from scene data.
void GunShopPanel::Reflect(eng::TypeBuilder<GunShopPanel>& t) {
  t.Inherit<BasePanel>()
      .Field("gunsItems", &GunShopPanel::gunsItems)
      .Field("buyBtn", &GunShopPanel::buyBtn)
      .Field("GunName", &GunShopPanel::GunName)
      .Field("GunPrice", &GunShopPanel::GunPrice)
      .Field("damageBar", &GunShopPanel::damageBar)
      .Field("accuracyBar", &GunShopPanel::accuracyBar)
      .Field("fireRateBar", &GunShopPanel::fireRateBar)
      .Field("portablityBar", &GunShopPanel::portablityBar)
      .Field("bulletsBar", &GunShopPanel::bulletsBar)
      .Field("coins", &GunShopPanel::coins)
      .Field("coinsBtn", &GunShopPanel::coinsBtn)
      .Field("closeBtn", &GunShopPanel::closeBtn)
      .Field("prevBtn", &GunShopPanel::prevBtn)
      .Field("nextBtn", &GunShopPanel::nextBtn)
      .Field("useBtn", &GunShopPanel::useBtn)
      .Field("usedMark", &GunShopPanel::usedMark)
      .Field("coatsBtn", &GunShopPanel::coatsBtn)
      .Field("looksBtn", &GunShopPanel::looksBtn)
      .Field("roomsBtn", &GunShopPanel::roomsBtn)
      .Field("garageBtn", &GunShopPanel::garageBtn)
      .Method("GetGun", &GunShopPanel::GetGun)
      .Method("BuyGun", &GunShopPanel::BuyGun);
}

}  // namespace hc
