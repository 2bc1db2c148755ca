#pragma once
// ExitPanel: the quit confirmation. Showing it first asks the host whether
// its exit dialog is allowed: yes opens the panel, no quits after 1 s.
#include "shell/BasePanel.h"

namespace hc {

class ExitPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "ExitPanel";
  static constexpr float kQuitDelay = 1.0f;

  eng::Ref<eng::Button> noBtn, yesBtn;

  void Init() override;
  void ShowPanel() override;
  /// Closes the panel and asks the host to end the application.
  void ExitGame();

  static void Reflect(eng::TypeBuilder<ExitPanel>& t);
};

}  // namespace hc
