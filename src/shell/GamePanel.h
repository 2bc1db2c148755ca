#pragma once
// GamePanel: the in-game overlay of the play scene. It carries the pause
// button (a touch button whose release opens the pause panel) and counts the
// treatment steps the tools report; at the tenth it waits 2 s of game time
// and opens the win panel. The count and a pending win belong to one play
// scene: a level left before its win panel showed keeps its unlock, and the
// next level starts from 0.
#include "engine/routine/Routine.h"
#include "shell/BasePanel.h"

namespace hc {

class LevelManager;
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
  /// A play scene starts: a fresh count, and a win still pending from
  /// another level is settled (its unlock kept, its panel not shown).
  void BeginLevel();
  /// Counts one completed treatment step.
  void CompleteMission();
  /// Wins scheduled by this panel object (tests).
  int winsStarted() const { return winsStarted_; }
  /// A win waits for its 2 s (tests).
  bool winPending() const { return static_cast<bool>(pendingWin_); }

  static void Reflect(eng::TypeBuilder<GamePanel>& t);

 private:
  eng::Routine WinAfterDelay();
  void SettlePendingWin();
  int winsStarted_ = 0;
  eng::RoutineHandle pendingWin_;
  int32_t winLevel_ = 0;                 // the level the pending win is for
  eng::Ref<LevelManager> winController_;  // its controller, gone once its scene is
};

}  // namespace hc
