#pragma once
// PausePanel: stops game time while it is open (its own animations run on
// unscaled time) and offers restart, home and resume.
#include "shell/BasePanel.h"

namespace hc {

class PausePanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "PausePanel";

  eng::Ref<eng::Button> restartBtn, homeBtn, resumeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void Restart();
  void GoHome();
  void Resume();

  static void Reflect(eng::TypeBuilder<PausePanel>& t);
};

}  // namespace hc
