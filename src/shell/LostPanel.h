#pragma once
// LostPanel: the defeat screen (the treatment has no losing outcome, but the
// loading scenes close it like the others). Next is paid by a rewarded video.
#include "shell/BasePanel.h"

namespace hc {

class LostPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "LostPanel";

  eng::Ref<eng::Button> nextBtn, restartBtn, homeBtn;
  /// Shows the portrait of the patient just played.
  eng::Ref<eng::Image> patientFace;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void Next();
  void Restart();
  void GoHome();

  static void Reflect(eng::TypeBuilder<LostPanel>& t);
};

}  // namespace hc
