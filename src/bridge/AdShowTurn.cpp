/*
 * On start it asks for the channel configuration and switches the visited AdShowTurn objects by
 * the channel in the answer.
 */
#include "bridge/AdShowTurn.h"

#include "bridge/ChannelSwitches.h"
#include "bridge/ClientIde.h"
#include "bridge/ClientIdeSystem.h"
#include "engine/data/Reflect.h"

namespace hc {

void AdShowTurn::Reflect(eng::TypeBuilder<AdShowTurn>& t) { t.Method("ChengeShow", &AdShowTurn::ChengeShow); }

void AdShowTurn::ChengeShow(bool show) { gameObject()->SetActive(show); }

void AdShowTurn::Start() {
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ClientIdeSystem::ChannelCallback(this, [](const ChannelObj& c) {
                             Channel ch = c.initChannel();
                             // Three channel values count as the family: oppo_rpk, for example,
                             // hides the entry, while Channel::Null keeps it shown.
                             bool oppoFamily = ch == Channel::oppo || ch == Channel::oppo_rpk || ch == Channel::oppo_o_rpk;
                             ForEachOfKind<AdShowTurn>([&](AdShowTurn& x) { x.ChengeShow(!oppoFamily); });
                           }));
}

}  // namespace hc
