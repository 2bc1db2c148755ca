/*
 * On start it asks for the channel configuration and applies the answer's showAdIcon flag to the
 * AdShowIcon components that ForEachOfKind visits, not just to the one that asked.
 */
#include "bridge/AdShowIcon.h"

#include "bridge/ChannelSwitches.h"
#include "bridge/ClientIde.h"
#include "bridge/ClientIdeSystem.h"
#include "engine/data/Reflect.h"

namespace hc {

void AdShowIcon::Reflect(eng::TypeBuilder<AdShowIcon>& t) { t.Method("ChengeShow", &AdShowIcon::ChengeShow); }

void AdShowIcon::ChengeShow(bool show) { gameObject()->SetActive(show); }

void AdShowIcon::Start() {
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ClientIdeSystem::ChannelCallback(this, [](const ChannelObj& c) {
                             ForEachOfKind<AdShowIcon>([&](AdShowIcon& x) { x.ChengeShow(c.showAdIcon()); });
                           }));
}

}  // namespace hc
