#pragma once
// LoadPanel: the loading screen of the two loading scenes. GoMain(action)
// reports the loading moment, asks for the host's picture, fills the bar and
// then runs `action`, closes itself and reports the end of loading.
#include <functional>

#include "shell/LoadingBarPanel.h"

namespace hc {

class LoadPanel : public LoadingBarPanel {
 public:
  static constexpr const char* kPanelName = "LoadPanel";
  static constexpr int kPictureIndex = 2;

  void Init() override {}
  /// Activates without the opening animation and resets the bar's look.
  void ShowPanel() override;
  void GoMain(std::function<void()> action);

  static void Reflect(eng::TypeBuilder<LoadPanel>& t);
};

}  // namespace hc
