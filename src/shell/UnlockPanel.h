#pragma once
// UnlockPanel: the next level for a rewarded video. With every level open it
// offers nothing and says so.
#include "shell/BasePanel.h"

namespace eng {
class Text;
}

namespace hc {

class UnlockPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "UnlockPanel";

  eng::Ref<eng::Button> unLockBtn, closeBtn;
  /// Shown instead of the offer when every level is open.
  eng::Ref<eng::SceneObject> allOpenNote;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void UnLockLevel();
  /// The grant once the video was watched: one more level, never past the last.
  static void Grant();
  /// Offer or "all open" note, by the profile.
  void RefreshOffer();

  static void Reflect(eng::TypeBuilder<UnlockPanel>& t);
};

}  // namespace hc
