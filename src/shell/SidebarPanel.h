#pragma once
// SidebarPanel: the side-bar offer. Nothing opens it in this game; opened, it
// closes itself through its buttons.
#include "shell/BasePanel.h"

namespace hc {

class SidebarPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "SidebarPanel";

  eng::Ref<eng::Button> okBtm, closeBtn;

  void Init() override;
  void ShowPanel() override;

  static void Reflect(eng::TypeBuilder<SidebarPanel>& t);
};

}  // namespace hc
