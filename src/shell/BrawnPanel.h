#pragma once
// BrawnPanel: 10 brawns for a rewarded video. Also the offer shown wherever a
// level should start and stamina has run out.
#include "shell/BasePanel.h"

namespace hc {

class BrawnPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "BrawnPanel";
  static constexpr int kBrawns = 10;

  eng::Ref<eng::Button> noBtn, freeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void GetBrawn();
  /// The grant once the video was watched (applied even if the panel is gone).
  static void Grant();

  static void Reflect(eng::TypeBuilder<BrawnPanel>& t);
};

}  // namespace hc
