/*
 * Both buttons click and close the panel through UIManager; okBtm alone calls AdSideBar before
 * that.
 */
#include "shell/SidebarPanel.h"

#include "bridge/AdShow.h"
#include "engine/data/Reflect.h"
#include "shell/UIManager.h"

namespace hc {

void SidebarPanel::Init() {
  Bind(okBtm, "okBtm", [] {
    AdShow::AdSideBar();
    ClickSound();
    UIManager::instance().HidePanel<SidebarPanel>();
  });
  Bind(closeBtn, "closeBtn", [] {
    ClickSound();
    UIManager::instance().HidePanel<SidebarPanel>();
  });
}

// Runs on each Show, so AdInGame is also called when a panel already registered is shown again.
void SidebarPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdInGame();
}

void SidebarPanel::Reflect(eng::TypeBuilder<SidebarPanel>& t) {
  t.Inherit<BasePanel>().Field("okBtm", &SidebarPanel::okBtm).Field("closeBtn", &SidebarPanel::closeBtn);
}

}  // namespace hc
