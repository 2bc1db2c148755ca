#pragma once
// LevelPanel: the list of patients, one card per level over pages flipped
// with previous and next. Cards up to the profile's unlocked count are
// playable; starting one spends a brawn and goes through the loading scene.
// A rewarded video unlocks every level at once.
#include <vector>

#include "shell/BasePanel.h"

namespace hc {

class LevelPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "LevelPanel";
  /// The lock mark is this child of each level button.
  static constexpr size_t kLockChild = 2;

  std::vector<eng::Ref<eng::SceneObject>> levelButtons;
  std::vector<eng::Ref<eng::SceneObject>> pages;
  eng::Ref<eng::Button> closeBtn, prevBtn, nextBtn;
  /// The unlock-all offer; hidden once every level is open.
  eng::Ref<eng::SceneObject> unlockAllBtn;
  int32_t pageIndex = 0;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void GetClickLevelID(int levelID);
  void UnLocked();
  void LockLevels();
  void SetUnLockingStatus();
  void PagePrev();
  void PageNext();

  static void Reflect(eng::TypeBuilder<LevelPanel>& t);

 private:
  void ShowPage();
  void SetLocked(eng::SceneObject* button, bool locked);
};

}  // namespace hc
