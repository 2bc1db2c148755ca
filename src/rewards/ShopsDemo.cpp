/*
 * Plays the lucky draw and the toy shop for the demo player, one tap per step. Draw and Shop look
 * at the panel on top and answer empty when it isn't theirs, true without a target to wait, or
 * true with the next button. What was already tried is kept between steps in DrawVisit and
 * ShopVisit, which reset when a different panel object turns up. Shop also answers the question,
 * message and coat panels that come up while the gun shop is built.
 */
#include "rewards/ShopsDemo.h"

#include "engine/ui/Button.h"
#include "profile/BrawnManager.h"
#include "rewards/DrawPanel.h"
#include "rewards/GunShopPanel.h"
#include "rewards/GunsItem.h"
#include "rewards/ShopConfirmPanel.h"
#include "rewards/SkinItem.h"
#include "rewards/SkinShopPanel.h"
#include "rewards/goLuckyDraw.h"
#include "shell/MainPanel.h"
#include "shell/MsgPanel.h"
#include "shell/RewardedVideo.h"
#include "shell/ShellDemo.h"
#include "shell/UIManager.h"

namespace hc {
namespace {

std::optional<ShellDemoTarget> TapButton(const eng::Ref<eng::Button>& b, const std::string& what) {
  return b ? ShellDemoTapOn(b->gameObject(), what) : std::nullopt;
}

// Compares the entries' own names only and doesn't look into their children.
eng::SceneObject* EntryNamed(MainPanel& menu, const std::string& name) {
  for (auto& e : menu.sceneEntrance)
    if (eng::SceneObject* obj = e.get(); obj && obj->name() == name) return obj;
  return nullptr;
}

// The draw: one video for draws when none are left (once per visit), one draw, then close.
struct DrawVisit {
  eng::Ref<DrawPanel> panel;
  bool videoAsked = false;
};

ShellDemoStep Draw(BasePanel& top, bool& done, DrawVisit& visit) {
  auto* p = dynamic_cast<DrawPanel*>(&top);
  if (!p) return {};
  if (visit.panel.get() != p) visit = {p, false};
  const bool running = p->goLuckyDraw && p->goLuckyDraw->isRotate;
  if (running || p->videoPending()) return {true, std::nullopt};  // the frame runs; the notice comes on top
  if (!done) {
    // With 0 draws, one step asks for the video; a later step draws if the count has risen, or
    // gives up and closes if it hasn't. Draws beyond the first are left unused.
    if (p->GetDrawCount() > 0) {
      done = true;
      return {true, TapButton(p->drawBtn, "DrawPanel/drawBtn")};
    }
    if (!visit.videoAsked && !ParentalGate::Required()) {
      visit.videoAsked = true;
      return {true, TapButton(p->getCountBtn, "DrawPanel/getCountBtn")};
    }
    done = true;  // no draws and no video: nothing more to do here
  }
  return {true, TapButton(p->closeBtn, "DrawPanel/closeBtn")};
}

// The toy shop: the next sprayer bought and used, then a coat from the coat shop.
struct ShopVisit {
  eng::Ref<GunShopPanel> panel;
  bool paged = false, coatsOpened = false;
};

// ShopConfirmPanel serves other shops too, so its yes is pressed only while the gun shop is built.
bool InShop() { return UIManager::FindBuilt(GunShopPanel::kPanelName) != nullptr; }

// Item 1 is tried because item 0 is the one a shop starts with.
SkinItem* CoatToTry(SkinShopPanel& coats) {
  for (auto& c : coats.skinItems)
    if (SkinItem* item = c.get(); item && item->id == 1) return item;
  return nullptr;
}

ShellDemoStep Shop(BasePanel& top, bool& done, ShopVisit& visit) {
  // The questions and messages the shop opens are answered while it is open.
  if (auto* q = dynamic_cast<ShopConfirmPanel*>(&top); q && InShop()) return {true, TapButton(q->okBtn, "ShopConfirmPanel/okBtn")};
  if (auto* m = dynamic_cast<MsgPanel*>(&top); m && InShop()) return {true, TapButton(m->okBtm, "MsgPanel/okBtm")};
  if (auto* coats = dynamic_cast<SkinShopPanel*>(&top); coats && InShop()) {
    SkinItem* coat = CoatToTry(*coats);
    // The coat advances over several steps: state 0 with enough coins is bought and state 1 is put
    // in use. State 2, a missing coat or too few coins leads to closing.
    if (coat && coat->state == 0 && BrawnManager::instance().Coins() >= coat->price)
      return {true, TapButton(coat->buyBtn, "SkinShopPanel/buyBtn")};
    if (coat && coat->state == 1) return {true, TapButton(coat->UseBtn, "SkinShopPanel/UseBtn")};
    return {true, TapButton(coats->CloseBtn, "SkinShopPanel/CloseBtn")};
  }
  auto* p = dynamic_cast<GunShopPanel*>(&top);
  if (!p) return {};
  if (visit.panel.get() != p) visit = {p, false, false};
  if (!done) {
    // One page is turned before buying. The flag is set before the tap, so a missing nextBtn can't
    // hold the walk here.
    if (!visit.paged) {
      visit.paged = true;
      return {true, TapButton(p->nextBtn, "GunShopPanel/nextBtn")};
    }
    // Which button is active tells what can be done with the selected gun; with too few coins the
    // purchase is passed over and the walk goes on.
    GunsItem* gun = p->Gun(p->selectGunId);
    if (gun && p->buyBtn && p->buyBtn->gameObject()->activeSelf() && BrawnManager::instance().Coins() >= gun->price)
      return {true, TapButton(p->buyBtn, "GunShopPanel/buyBtn")};
    if (p->useBtn && p->useBtn->gameObject()->activeSelf()) return {true, TapButton(p->useBtn, "GunShopPanel/useBtn")};
    if (!visit.coatsOpened) {
      // Marked before leaving, so that on return from the coats the shop is closed instead of
      // opening them again.
      visit.coatsOpened = true;
      return {true, TapButton(p->coatsBtn, "GunShopPanel/coatsBtn")};
    }
    done = true;
  }
  return {true, TapButton(p->closeBtn, "GunShopPanel/closeBtn")};
}

}  // namespace

// The lambdas outlive this function, so each holds shared ownership of its visit; a copied lambda
// still works on the same record.
void AddShopsDemoErrands() {
  auto draw = std::make_shared<DrawVisit>();
  AddShellDemoErrand({"drawBtn", [](MainPanel& m) { return EntryNamed(m, "DrawBtn"); },
                      [draw](BasePanel& top, bool& done) { return Draw(top, done, *draw); }});
  auto shop = std::make_shared<ShopVisit>();
  AddShellDemoErrand({"shopBtn", [](MainPanel& m) { return m.shopBtn ? m.shopBtn->gameObject() : nullptr; },
                      [shop](BasePanel& top, bool& done) { return Shop(top, done, *shop); }});
}

}  // namespace hc
