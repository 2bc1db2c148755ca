#pragma once
// StartPanel: the start screen. On its first update it reports the loading
// moment, asks the host for its customised picture and fills the progress
// bar; when the bar is full it loads "MenuScene" and closes itself.
#include "shell/LoadingBarPanel.h"

namespace hc {

class StartPanel : public LoadingBarPanel {
 public:
  static constexpr const char* kPanelName = "StartPanel";
  static constexpr int kPictureIndex = 1;

  void Init() override;
  /// Activates without the opening animation.
  void ShowPanel() override;
  void GoMain();

  static void Reflect(eng::TypeBuilder<StartPanel>& t);
};

}  // namespace hc
