#pragma once
// GamePanel: the in-game overlay of the play scene. It carries the pause
// button (a touch button whose release opens the pause panel) and counts the
// treatment steps the tools report; at the tenth it waits 2 s of game time
// and opens the win panel.
#include "engine/routine/Routine.h"
#include "shell/BasePanel.h"

namespace hc {

class TouchButton;

class GamePanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "GamePanel";
  static constexpr int kStepsToWin = 10;
  static constexpr float kWinDelay = 2.0f;

  eng::Ref<TouchButton> pauseBtn;
  int32_t completedCount = 0;

  void Awake() override;
  void Init() override;
  /// Activates the panel (no opening animation).
  void ShowPanel() override;
  /// Deactivates at once, then the base close.
  void HidePanel(std::function<void()> cellBack) override;
  void InitCompletedCount() { completedCount = 0; }
  /// Counts one completed treatment step.
  void CompleteMission();
  /// Wins scheduled by this panel object (tests).
  int winsStarted() const { return winsStarted_; }

  static void Reflect(eng::TypeBuilder<GamePanel>& t);

 private:
  eng::Routine WinAfterDelay();
  int winsStarted_ = 0;
};

}  // namespace hc
