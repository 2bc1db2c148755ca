/*
 * On start it asks for the channel configuration and applies the answer's showSideCard flag
 * through ChengeShow to the AdShowSideBar components that ForEachOfKind visits, not just to the
 * one that asked.
 */
#include "bridge/AdShowSideBar.h"

#include "bridge/ChannelSwitches.h"
#include "bridge/ClientIde.h"
#include "bridge/ClientIdeSystem.h"
#include "engine/data/Reflect.h"

namespace hc {

void AdShowSideBar::Reflect(eng::TypeBuilder<AdShowSideBar>& t) { t.Method("ChengeShow", &AdShowSideBar::ChengeShow); }

void AdShowSideBar::ChengeShow(bool show) { gameObject()->SetActive(show); }

void AdShowSideBar::Start() {
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ClientIdeSystem::ChannelCallback(this, [](const ChannelObj& c) {
                             ForEachOfKind<AdShowSideBar>([&](AdShowSideBar& x) { x.ChengeShow(c.showSideCard()); });
                           }));
}

}  // namespace hc
