/*
 * Adds an outfit page to the shop inherited from SkinShop and switches between the role and outfit
 * pages with two tabs. Outfit states live in ShopItems: BuyWear and UseWear change them there, and
 * RefWearItem then copies them to the cards. Init keeps the two tab pictures that LightTab later
 * swaps, so it has to read them before the first page change.
 */
#include "rewards/ShopPanel.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "rewards/ShopConfirmPanel.h"
#include "rewards/ShopItems.h"
#include "rewards/WearItem.h"
#include "shell/UIManager.h"

namespace hc {

void ShopPanel::Init() {
  SkinShop::Init();
  BindAction(RoleBtn, "RoleBtn", [this] { ChangeRoleForm(); });
  BindAction(WearBtn, "WearBtn", [this] { ChangeWearForm(); });
  // The layout draws the role tab lit and the outfit tab plain: the pictures swap with the page.
  auto* roleImage = RoleBtn ? RoleBtn->gameObject()->GetComponent<eng::Image>() : nullptr;
  auto* wearImage = WearBtn ? WearBtn->gameObject()->GetComponent<eng::Image>() : nullptr;
  if (roleImage && wearImage) {
    litTab_ = roleImage->sprite.shared();
    plainTab_ = wearImage->sprite.shared();
  }
  RefWearItem();
  ChangeRoleForm();
}

void ShopPanel::Close() { UIManager::instance().HidePanel<ShopPanel>(); }

WearItem* ShopPanel::Wear(int32_t id) const { return ShopItems::ById(wearItems, id); }

void ShopPanel::BuyWear(int32_t id) {
  WearItem* item = Wear(id);
  if (!item) return;
  // The purchase ends only after the question is answered, when this panel may be gone; the
  // callback therefore asks the reference again instead of holding `this`.
  eng::Ref<ShopPanel> self = this;
  auto icon = item->icon ? item->icon->sprite.shared() : nullptr;
  ShopConfirmPanel::Purchase(icon, item->nameCh, item->name, item->price, SaveWearName, id, [self] {
    if (ShopPanel* p = self.get()) p->RefWearItem();
  });
}

void ShopPanel::UseWear(int32_t id) {
  // Refuses an id without a card and an outfit that isn't owned, so a stored 0 can't become 2 from
  // here.
  if (!Wear(id) || ShopItems::Stored(SaveWearName, id) == ShopItems::kNot) return;
  // Choose looks for the old choice among ids 0 to size - 1, so outfit ids have to stay below the
  // list's size.
  ShopItems::Choose(SaveWearName, SaveCurrentWearName, id, static_cast<int32_t>(wearItems.size()));
  RefWearItem();
}

// An outfit with nothing stored reads as 0 and shows its price. No FirstInUse is called for
// outfits in this class, so item 0 gets no special start here.
void ShopPanel::RefWearItem() {
  for (auto& w : wearItems)
    if (WearItem* item = w.get()) item->UpdateState(ShopItems::Stored(SaveWearName, item->id));
}

void ShopPanel::ChangeRoleForm() {
  if (eng::SceneObject* r = RoleForm.get()) r->SetActive(true);
  if (eng::SceneObject* w = WearForm.get()) w->SetActive(false);
  LightTab(true);
}

void ShopPanel::ChangeWearForm() {
  if (eng::SceneObject* r = RoleForm.get()) r->SetActive(false);
  if (eng::SceneObject* w = WearForm.get()) w->SetActive(true);
  LightTab(false);
}

void ShopPanel::LightTab(bool role) {
  // Without both pictures the pages still switch and the tabs keep their look.
  if (!litTab_ || !plainTab_) return;
  if (auto* r = RoleBtn ? RoleBtn->gameObject()->GetComponent<eng::Image>() : nullptr) r->SetSprite(role ? litTab_ : plainTab_);
  if (auto* w = WearBtn ? WearBtn->gameObject()->GetComponent<eng::Image>() : nullptr) w->SetSprite(role ? plainTab_ : litTab_);
}

// Compares sprite pointers, not picture content, and is false when Init couldn't take the pair of
// pictures.
bool ShopPanel::roleTabLit() const {
  auto* r = RoleBtn ? RoleBtn->gameObject()->GetComponent<eng::Image>() : nullptr;
  return r && litTab_ && r->GetSprite() == litTab_.get();
}

void ShopPanel::Reflect(eng::TypeBuilder<ShopPanel>& t) {
  t.Inherit<SkinShop>()
      .Field("RoleBtn", &ShopPanel::RoleBtn)
      .Field("WearBtn", &ShopPanel::WearBtn)
      .Field("RoleForm", &ShopPanel::RoleForm)
      .Field("WearForm", &ShopPanel::WearForm)
      .Field("wearItems", &ShopPanel::wearItems)
      .Method("ChangeCoins", &ShopPanel::ChangeCoins)
      .Method("ChangeBrawn", &ShopPanel::ChangeBrawn);
}

}  // namespace hc
