#pragma once
// WinPanel: the level is won. Opening it plays the win sound, unlocks the
// next level when the highest unlocked one was won, and reports the win
// moment; next and restart spend a brawn, home goes back to the menu. The
// share button takes a picture of the screen and, behind the grown-up check
// (sharing leaves the game), hands it to the host's share operation.
#include "shell/BasePanel.h"

namespace hc {

class WinPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "WinPanel";

  eng::Ref<eng::Button> nextBtn, restartBtn, homeBtn, shareBtn;
  /// Shows the portrait of the patient just played.
  eng::Ref<eng::Image> patientFace;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void Next();
  void Restart();
  void GoHome();
  void ShareScreenshot();

  static void Reflect(eng::TypeBuilder<WinPanel>& t);
};

}  // namespace hc
