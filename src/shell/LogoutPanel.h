#pragma once
// LogoutPanel: the logout confirmation; yes asks the host to log the player out.
#include "shell/BasePanel.h"

namespace hc {

class LogoutPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "LogoutPanel";

  eng::Ref<eng::Button> noBtn, yesBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void LogoutGame();

  static void Reflect(eng::TypeBuilder<LogoutPanel>& t);
};

}  // namespace hc
