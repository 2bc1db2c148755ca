#pragma once
// GetCoinsPanel: 2000 coins for a rewarded video.
#include "shell/BasePanel.h"

namespace hc {

class GetCoinsPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "GetCoinsPanel";
  static constexpr int kCoins = 2000;

  eng::Ref<eng::Button> noBtn, freeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void GetCoins();
  /// The grant once the video was watched (applied even if the panel is gone).
  static void Grant();

  static void Reflect(eng::TypeBuilder<GetCoinsPanel>& t);
};

}  // namespace hc
