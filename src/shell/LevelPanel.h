#pragma once
// LevelPanel: the list of patients, one card per level in a snapping carousel
// (ScrollRectSnapController) stepped with previous and next. Cards up to the
// profile's unlocked count are playable; a tap on a card at the side brings it
// to the middle, a tap on the middle one spends a brawn and starts it through
// the loading scene. A rewarded video unlocks every level at once.
#include <vector>

#include "shell/BasePanel.h"

namespace hc {

class ScrollRectSnapController;

class LevelPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "LevelPanel";
  /// The lock mark is this child of each level button.
  static constexpr size_t kLockChild = 2;

  std::vector<eng::Ref<eng::SceneObject>> levelButtons;
  /// The carousel holding the cards; prevBtn and nextBtn step it.
  eng::Ref<ScrollRectSnapController> carousel;
  eng::Ref<eng::Button> closeBtn, prevBtn, nextBtn;
  /// The unlock-all offer; hidden once every level is open.
  eng::Ref<eng::SceneObject> unlockAllBtn;
  /// The card in focus.
  int32_t pageIndex = 0;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  /// Starts level `levelID` for a brawn.
  void GetClickLevelID(int levelID);
  /// A level card's tap: a card at the side comes to the middle, the middle one starts.
  void TapCard(int levelID);
  void UnLocked();
  /// The unlock card's tap: to the middle first, then the offer.
  void TapUnlockAll();
  void LockLevels();
  void SetUnLockingStatus();
  void PagePrev();
  void PageNext();

  static void Reflect(eng::TypeBuilder<LevelPanel>& t);

 private:
  /// True when `card` is a carousel cell out of focus; it is brought to the middle.
  bool BringToMiddle(eng::SceneObject* card);
  void Stepped(int before);
  void SetLocked(eng::SceneObject* button, bool locked);
};

}  // namespace hc
