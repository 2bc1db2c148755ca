/*
 * On start it asks the host whether a shortcut exists and passes the negated answer to ChengeShow,
 * so an installed shortcut switches this component's own object off.
 */
#include "bridge/AdShowDesktop.h"

#include "bridge/ClientIde.h"
#include "bridge/ClientIdeSystem.h"
#include "engine/data/Reflect.h"

namespace hc {

void AdShowDesktop::Reflect(eng::TypeBuilder<AdShowDesktop>& t) { t.Method("ChengeShow", &AdShowDesktop::ChengeShow); }

void AdShowDesktop::ChengeShow(bool show) { gameObject()->SetActive(show); }

void AdShowDesktop::Start() {
  ClientIdeSystem::Control(ClientIde::hasShortcut,
                           ClientIdeSystem::BoolCallback(this, [this](bool installed) { ChengeShow(!installed); }));
}

}  // namespace hc
