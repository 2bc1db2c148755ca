#pragma once
// WinPanel: the level is won. Opening it plays the win sound, unlocks the
// next level when the highest unlocked one was won, and reports the win
// moment; next and restart spend a brawn, home goes back to the menu.
#include "shell/BasePanel.h"

namespace hc {

class WinPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "WinPanel";

  eng::Ref<eng::Button> nextBtn, restartBtn, homeBtn;
  /// Shows the portrait of the patient just played.
  eng::Ref<eng::Image> patientFace;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void Next();
  void Restart();
  void GoHome();

  static void Reflect(eng::TypeBuilder<WinPanel>& t);
};

}  // namespace hc
