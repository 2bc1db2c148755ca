// Registers the reward panels (daily sign-in, prize wheel, nine-grid draw) and
// their parts, and adds their errands to the demo player's walk.
#include "engine/data/Reflect.h"
#include "rewards/GirdImg.h"
#include "rewards/GirdItem.h"
#include "rewards/GirdPanel.h"
#include "rewards/RewardsDemo.h"
#include "rewards/SignPanel.h"
#include "rewards/TurnPanel.h"

namespace hc {

void RegisterRewardsComponents() {
  eng::RegisterComponent<SignPanel>(SignPanel::kPanelName);
  eng::RegisterComponent<TurnPanel>(TurnPanel::kPanelName);
  eng::RegisterComponent<GirdPanel>(GirdPanel::kPanelName);
  eng::RegisterComponent<GirdItem>("GirdItem");
  eng::RegisterComponent<GirdImg>("GirdImg");
  AddRewardsDemoErrands();
}

}  // namespace hc
