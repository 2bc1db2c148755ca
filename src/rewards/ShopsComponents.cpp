// Registers the lucky bags, the lucky draw and the shops with their parts and
// the looks they dress the game in, and adds them to the demo player's walk.
#include "engine/data/Reflect.h"
#include "rewards/BikeItem.h"
#include "rewards/ClinicRoomLook.h"
#include "rewards/DoctorLook.h"
#include "rewards/DrawPanel.h"
#include "rewards/FDPanel.h"
#include "rewards/FDYPanel.h"
#include "rewards/GaragePanel.h"
#include "rewards/GunShopPanel.h"
#include "rewards/GunsItem.h"
#include "rewards/ImageManage.h"
#include "rewards/LuckyBagDemo.h"
#include "rewards/RainAnime.h"
#include "rewards/RainBag.h"
#include "rewards/ShopConfirmPanel.h"
#include "rewards/ShopPanel.h"
#include "rewards/ShopsDemo.h"
#include "rewards/SkinItem.h"
#include "rewards/SkinShopPanel.h"
#include "rewards/SprayerLook.h"
#include "rewards/UnlockSkinItem.h"
#include "rewards/UnlockSkinShopPanel.h"
#include "rewards/VehicleLook.h"
#include "rewards/WearEquip.h"
#include "rewards/WearItem.h"
#include "rewards/goLuckyDraw.h"

namespace hc {
namespace {

// Registers a panel under its own kPanelName, so T must declare that constant. Code that looks a
// panel up by the constant, as the shop demo does with GunShopPanel, then uses the same name as
// the registration.
template <class T>
void Panel() {
  eng::RegisterComponent<T>(T::kPanelName);
}

}  // namespace

// Meant to run once: AddShopsDemoErrands makes new visit records and hands its errands to the
// shell on each call, so a second run would add them again.
void RegisterShopsComponents() {
  Panel<FDPanel>();
  Panel<FDYPanel>();
  Panel<DrawPanel>();
  Panel<GunShopPanel>();
  Panel<SkinShopPanel>();
  Panel<ShopPanel>();
  Panel<UnlockSkinShopPanel>();
  Panel<GaragePanel>();
  Panel<ShopConfirmPanel>();
  // The parts go under literal names, which don't follow a class when it is renamed. ShopItem, the
  // base of SkinItem and WearItem, has no entry of its own in this list.
  eng::RegisterComponent<RainAnime>("RainAnime");
  eng::RegisterComponent<RainBag>("RainBag");
  eng::RegisterComponent<goLuckyDraw>("goLuckyDraw");
  eng::RegisterComponent<ImageManage>("ImageManage");
  eng::RegisterComponent<GunsItem>("GunsItem");
  eng::RegisterComponent<SkinItem>("SkinItem");
  eng::RegisterComponent<WearItem>("WearItem");
  eng::RegisterComponent<UnlockSkinItem>("UnlockSkinItem");
  eng::RegisterComponent<BikeItem>("BikeItem");
  eng::RegisterComponent<WearEquip>("WearEquip");
  eng::RegisterComponent<DoctorLook>("DoctorLook");
  eng::RegisterComponent<ClinicRoomLook>("ClinicRoomLook");
  eng::RegisterComponent<SprayerLook>("SprayerLook");
  eng::RegisterComponent<VehicleLook>("VehicleLook");
  AddLuckyBagDemo();
  AddShopsDemoErrands();
}

}  // namespace hc
