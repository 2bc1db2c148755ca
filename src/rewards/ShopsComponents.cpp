// Registers the lucky bags, the lucky draw and the shops with their parts,
// and adds their errands to the demo player's walk.
#include "engine/data/Reflect.h"
#include "rewards/FDPanel.h"
#include "rewards/FDYPanel.h"
#include "rewards/LuckyBagDemo.h"
#include "rewards/RainAnime.h"
#include "rewards/RainBag.h"

namespace hc {

void RegisterShopsComponents() {
  eng::RegisterComponent<FDPanel>(FDPanel::kPanelName);
  eng::RegisterComponent<FDYPanel>(FDYPanel::kPanelName);
  eng::RegisterComponent<RainAnime>("RainAnime");
  eng::RegisterComponent<RainBag>("RainBag");
  AddLuckyBagDemo();
}

}  // namespace hc
