// The toy shop and the item shops through the finger: what is owned and in use
// is stored per item and survives a fresh read of the store, too few coins
// change nothing, each card buys through its own shop, the room unlock asks
// its own question, stat bars end on the shown sprayer's values, and the
// looks in the game follow the choices.
#include "engine/ui/Graphic.h"
#include "rewards/ClinicRoomLook.h"
#include "rewards/DoctorLook.h"
#include "rewards/GaragePanel.h"
#include "rewards/GunShopPanel.h"
#include "rewards/GunsItem.h"
#include "rewards/RewardsFixture.h"
#include "rewards/ShopConfirmPanel.h"
#include "rewards/ShopPanel.h"
#include "rewards/SkinItem.h"
#include "rewards/SkinShopPanel.h"
#include "rewards/UnlockSkinItem.h"
#include "rewards/UnlockSkinShopPanel.h"
#include "rewards/WearItem.h"
#include "shell/GetCoinsPanel.h"
#include "shell/MsgPanel.h"
#include "shell/UnlockPanel.h"

namespace hc::test {
namespace {

// Questions are looked up through UIManager by panel name and answered by tapping their buttons,
// so a purchase runs card, question, answer, store. The helpers step frames themselves, so a call
// to one also moves the panels on screen forward.
class ShopsTest : public RewardsFixture {
 public:
  // Steps 30 frames before looking, so a question asked by the last tap has time to open and one
  // just answered has time to go. An inactive or closing panel counts as no question, which lets a
  // null result stand for "nothing was asked".
  ShopConfirmPanel* Question() {
    Step(30);
    auto* q = dynamic_cast<ShopConfirmPanel*>(ui().Find(ShopConfirmPanel::kPanelName));
    return q && q->gameObject()->activeSelf() && !q->closing() ? q : nullptr;
  }
  /// Answers the open purchase question "yes" through its button.
  void SayYes() {
    ShopConfirmPanel* q = Question();
    // A fatal assertion returns only from this helper, not from the test that called it. Without a
    // question nothing is tapped, and the caller's later checks still run and may fail as well.
    ASSERT_NE(q, nullptr) << "no question was asked";
    TapButton(q->okBtn);
    Step(30);
  }
  // Looks at the whole parent chain, so a button on a hidden page is not shown even if its own
  // flag is on. Null also counts as not shown, so an EXPECT_FALSE passes for a missing object too.
  bool Shown(const eng::SceneObject* o) { return o && o->activeInHierarchy(); }
  template <class B>
  bool Shown(const eng::Ref<B>& b) {
    return b && b->gameObject()->activeInHierarchy();
  }
};

TEST_F(ShopsTest, TheFirstSprayerIsOwnedAndTheNextOneIsBoughtForExactlyItsPrice) {
  GunShopPanel* shop = Open<GunShopPanel>();
  ASSERT_NE(shop, nullptr);
  // The default of -1 makes an absent key fail here: the 1 must really have been stored, not
  // merely assumed by the shop.
  EXPECT_EQ(store->GetInt("BrackwenGun0", -1), 1);
  EXPECT_EQ(shop->GunPrice->text, "Owned");
  EXPECT_FALSE(Shown(shop->buyBtn));
  EXPECT_TRUE(Shown(shop->usedMark.get())) << "sprayer 0 is the one in use";

  TapButton(shop->nextBtn);
  TapButton(shop->nextBtn);
  ASSERT_EQ(shop->selectGunId, 2);
  const int price = shop->Gun(2)->price;
  EXPECT_EQ(shop->GunPrice->text, std::to_string(price) + " Coins");
  // This call sets the balance and does not add to it, as the later test shows by going from a
  // full price to 5. Holding exactly the price checks that equality is enough to buy, and the 0
  // afterwards that the price is taken once.
  BrawnManager::instance().Coins(price);
  TapButton(shop->buyBtn);
  SayYes();
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(store->GetInt("BrackwenGun2", 0), 1);
  EXPECT_FALSE(Shown(shop->buyBtn));
  auto* msg = dynamic_cast<MsgPanel*>(ui().Find("MsgPanel"));
  ASSERT_NE(msg, nullptr);
  EXPECT_EQ(msg->message->text, "Buy item successful!");
  EXPECT_EQ(shop->coins->text, "0");

  // In use: the sprayer the tool bar shows from now on.
  TapButton(msg->okBtm);
  Step(30);
  TapButton(shop->useBtn);
  EXPECT_EQ(GunShopPanel::GunInUse(), 2);
  EXPECT_TRUE(Shown(shop->usedMark.get()));
}

TEST_F(ShopsTest, TooFewCoinsOpenTheCoinPanelAndChangeNothing) {
  GunShopPanel* shop = Open<GunShopPanel>();
  TapButton(shop->nextBtn);
  // One coin short is the nearest failing balance. The tap must lead to the coin panel instead of
  // the question.
  BrawnManager::instance().Coins(shop->Gun(1)->price - 1);
  TapButton(shop->buyBtn);
  Step(30);
  EXPECT_NE(ui().Find("GetCoinsPanel"), nullptr);
  EXPECT_EQ(Question(), nullptr) << "no question when the coins fall short";
  EXPECT_EQ(Coins(), shop->Gun(1)->price - 1);
  EXPECT_EQ(store->GetInt("BrackwenGun1", 0), 0);

  // Coins gone between the question and the answer: still nothing is bought.
  ui().HidePanel<GetCoinsPanel>();
  Step(30);
  BrawnManager::instance().Coins(shop->Gun(1)->price);
  TapButton(shop->buyBtn);
  ASSERT_NE(Question(), nullptr);
  // The balance drops to 5 while the question is already open, so the check made before asking is
  // out of date. The purchase has to compare coins and price again on "yes", or it would give the
  // sprayer away or push the balance below zero.
  BrawnManager::instance().Coins(5);
  SayYes();
  EXPECT_EQ(Coins(), 5);
  EXPECT_EQ(store->GetInt("BrackwenGun1", 0), 0);
  // "No" buys nothing either.
  ui().HidePanel<GetCoinsPanel>();
  Step(30);
  BrawnManager::instance().Coins(5000);
  TapButton(shop->buyBtn);
  ShopConfirmPanel* q = Question();
  ASSERT_NE(q, nullptr);
  // With 5000 coins held, refusing is the only thing that stops this purchase.
  TapButton(q->noBtn);
  Step(30);
  EXPECT_EQ(Coins(), 5000);
  EXPECT_EQ(store->GetInt("BrackwenGun1", 0), 0);
}

TEST_F(ShopsTest, ShowingAnotherSprayerWhileTheBarsFillEndsOnItsOwnValues) {
  GunShopPanel* shop = Open<GunShopPanel>();
  shop->GetGun(4);
  Step(20);  // half way to the big sprayer's values
  // The second sprayer is chosen while the bars are still moving towards the first one's values.
  // If the earlier fill kept running beside the new one, the bars could settle on sprayer 4's
  // numbers.
  shop->GetGun(1);
  Step(120);
  GunsItem* gun = shop->Gun(1);
  EXPECT_NEAR(shop->damageBar->fillAmount, gun->Damage, 0.011f);
  EXPECT_NEAR(shop->accuracyBar->fillAmount, gun->Accuracy, 0.011f);
  EXPECT_NEAR(shop->fireRateBar->fillAmount, gun->FireRate, 0.011f);
  EXPECT_NEAR(shop->portablityBar->fillAmount, gun->Portablity, 0.011f);
  EXPECT_NEAR(shop->bulletsBar->fillAmount, gun->Bullets, 0.011f);
}

TEST_F(ShopsTest, ChoosingACoatStoresItsStateAndDressesThePortrait) {
  SkinShopPanel* shop = Open<SkinShopPanel>();
  ASSERT_NE(shop, nullptr);
  // Per-coat states as used here: 2 is worn, 1 is owned but not worn, and 0 or no key is not
  // owned. Choosing coat 3 must therefore move coat 0 from 2 to 1 and coat 3 from 1 to 2, so that
  // one coat at a time is worn.
  EXPECT_EQ(store->GetInt("TulmoItemSkin0", -1), 2) << "coat 0 is worn from the start";
  EXPECT_EQ(store->GetInt("CurrentTulmoSkinNum", -1), 0);
  SkinItem* coat = shop->skinItems[3].get();
  EXPECT_EQ(coat->priceText->text, "X" + std::to_string(coat->price));
  BrawnManager::instance().Coins(coat->price);
  TapButton(coat->buyBtn);
  SayYes();
  EXPECT_EQ(coat->state, 1);
  TapButton(coat->UseBtn);
  EXPECT_EQ(store->GetInt("TulmoItemSkin0", -1), 1);
  EXPECT_EQ(store->GetInt("TulmoItemSkin3", -1), 2);
  // The worn coat is stored twice, as state 2 on its own key and as this number, and the two have
  // to agree.
  EXPECT_EQ(store->GetInt("CurrentTulmoSkinNum", -1), 3);
  EXPECT_TRUE(Shown(coat->UsedBtn));
  EXPECT_FALSE(Shown(coat->UseBtn));

  // The portrait in the shop wears it at once.
  auto* look = shop->gameObject()->GetComponentInChildren<DoctorLook>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->coat->color, look->coatColors[3]);
}

TEST_F(ShopsTest, TheRoleAndOutfitShopsCardsBuyThroughItAndNotThroughTheCoatShop) {
  ShopPanel* shop = Open<ShopPanel>();
  ASSERT_NE(shop, nullptr);
  // Role cards are the same SkinItem type as the coat cards, so only the shop a card belongs to
  // decides which keys it writes: RunItemSkin here, TulmoItemSkin for coats.
  SkinItem* role = shop->skinItems[1].get();
  BrawnManager::instance().Coins(role->price);
  TapButton(role->buyBtn);
  SayYes();
  EXPECT_EQ(store->GetInt("RunItemSkin1", 0), 1);
  EXPECT_EQ(store->GetInt("TulmoItemSkin1", 0), 0) << "a card of this shop never buys a coat";
  EXPECT_EQ(ui().Find("SkinShopPanel"), nullptr);

  // Outfits: none worn at first; one bought and worn shows on the portrait.
  EXPECT_TRUE(shop->roleTabLit());
  TapButton(shop->WearBtn);
  EXPECT_TRUE(Shown(shop->WearForm.get()));
  EXPECT_FALSE(Shown(shop->RoleForm.get()));
  EXPECT_FALSE(shop->roleTabLit()) << "the tab of the page shown is the lit one";
  WearItem* wear = shop->wearItems[2].get();
  EXPECT_EQ(wear->priceText->text, std::to_string(wear->price));
  BrawnManager::instance().Coins(wear->price);
  TapButton(wear->buyBtn);
  SayYes();
  TapButton(wear->UseBtn);
  EXPECT_EQ(store->GetInt("CurrentWearNum", -1), 2);
  // The portrait's outfit objects are found by name, with the outfit's index as suffix: item 2
  // switches on Wear2. Renaming or reordering them breaks this link.
  eng::SceneObject* worn = shop->gameObject()->FindChild("Form/Window/Doctor/Wears/Wear2");
  ASSERT_NE(worn, nullptr);
  EXPECT_TRUE(worn->activeSelf());
}

TEST_F(ShopsTest, ARoomIsUnlockedByItsOwnQuestionAndAWatchedVideoOnly) {
  VideosAnswer(false);
  UnlockSkinShopPanel* shop = Open<UnlockSkinShopPanel>();
  ASSERT_NE(shop, nullptr);
  UnlockSkinItem* room = shop->skinItems[2].get();
  TapButton(room->unlockBtn);
  EXPECT_EQ(ui().Find("UnlockPanel"), nullptr) << "the level unlock is not this question";
  auto* question = dynamic_cast<ShopConfirmPanel*>(ui().Find("ShopConfirmPanel"));
  ASSERT_NE(question, nullptr);
  const eng::Color tint = question->picture->color;
  EXPECT_GT(tint.b, tint.r + 0.1f) << "the question shows the sky room, not the mint one";
  SayYes();
  // A refused video leaves the room locked even though the question was answered "yes".
  EXPECT_EQ(store->GetInt("NebbiTonItemSkin2", 0), 0);
  EXPECT_EQ(CountCalls("ADShowAlert", "Failed to claim skin!"), 1);

  // Replaces the failing script before the second try. The answer now comes a frame after the
  // request, so the unlock has to happen when the video reports back, not during the tap.
  VideosAnswerLate(true, 1);
  TapButton(room->unlockBtn);
  SayYes();
  Step(10);
  EXPECT_EQ(store->GetInt("NebbiTonItemSkin2", 0), 1);
  EXPECT_TRUE(Shown(room->unlockedBtn));
  TapButton(room->unlockedBtn);
  EXPECT_EQ(store->GetInt("CurrentNebbitonSkinNum", -1), 2);
  EXPECT_EQ(ClinicRoomLook::RoomInUse(4), 2);
}

TEST_F(ShopsTest, TheGarageWrapsBothWaysAndTheDrawsVehiclesAreNotForSale) {
  UseGameScenes();
  ASSERT_TRUE(engine->LoadSceneNow("MenuScene"));
  Step(10);
  GaragePanel* garage = Open<GaragePanel>();
  ASSERT_NE(garage, nullptr);
  const auto bikes = garage->Bikes();
  ASSERT_EQ(bikes.size(), 8u);
  // With eight vehicles the pages run from 0 to 7: back from 0 gives 7, and forward from 7 gives
  // 0.
  TapButton(garage->prevBtn);
  EXPECT_EQ(garage->pageIndex, 7);
  TapButton(garage->nextBtn);
  EXPECT_EQ(garage->pageIndex, 0);

  // The last one is won in the draw: the page leads there instead of selling it.
  TapButton(garage->prevBtn);
  EXPECT_FALSE(Shown(garage->buyBtn));
  EXPECT_TRUE(Shown(garage->drawBtn));
  BrawnManager::instance().Coins(100000);
  // Called directly because the buy button is hidden on this page. The large balance rules out a
  // lack of coins as the reason no question appears.
  garage->BuyBike();
  EXPECT_EQ(Question(), nullptr);
  // Once won, it can be chosen.
  store->SetInt(bikes[7]->drawKey, 1);
  // Reads the stored win again and returns to page 0, which is why a single step back reaches
  // vehicle 7 once more.
  garage->InitBike();
  TapButton(garage->prevBtn);
  EXPECT_TRUE(Shown(garage->useBtn));
  TapButton(garage->useBtn);
  EXPECT_EQ(store->GetInt("CurrentBikeNum", -1), 7);
  EXPECT_EQ(store->GetInt("RunItemBike0", -1), 1);
}

}  // namespace
}  // namespace hc::test
