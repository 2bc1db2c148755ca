#include "shell/GamePanel.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "input/TouchButton.h"
#include "profile/BrawnManager.h"
#include "shell/PausePanel.h"
#include "shell/UIManager.h"
#include "shell/WinPanel.h"
#include "treatment/LevelManager.h"

namespace hc {

void GamePanel::Awake() {
  BasePanel::Awake();
  // The treatment's completion report reaches this panel object for as long as it lives.
  MissionCompletedSignal().Connect(this, [this] { CompleteMission(); });
}

void GamePanel::Init() {
  if (auto* pause = pauseBtn.get()) {
    pause->onPointerUp.Connect(this, [] {
      UIManager::instance().ShowPanel<PausePanel>();
      ClickSound();
    });
  } else {
    eng::Log::Warning("面板 GamePanel: no pause button in the resource");
  }
  completedCount = 0;
}

void GamePanel::ShowPanel() { gameObject()->SetActive(true); }

void GamePanel::HidePanel(std::function<void()> cellBack) {
  // Closing ends the wait (its routine stops with the panel's object).
  SettlePendingWin();
  gameObject()->SetActive(false);
  BasePanel::HidePanel(std::move(cellBack));
}

void GamePanel::BeginLevel() {
  SettlePendingWin();
  completedCount = 0;
}

void GamePanel::SettlePendingWin() {
  if (!pendingWin_) return;
  StopRoutine(pendingWin_);
  pendingWin_ = {};
  // The level was won; leaving it early (next patient) keeps what the win panel would have unlocked.
  eng::Log::Info("游戏胜利 (level ", winLevel_, " left before its win panel)");
  BrawnManager::instance().UnlockAfterWin(winLevel_);
}

void GamePanel::CompleteMission() {
  completedCount += 1;
  eng::Log::Info("游戏完成:", completedCount);
  if (completedCount != kStepsToWin) return;
  completedCount = 0;
  ++winsStarted_;
  SettlePendingWin();
  winLevel_ = BrawnManager::instance().tempLevelId;
  winController_ = LevelManager::levelManager;
  pendingWin_ = StartRoutine(WinAfterDelay());
}

eng::Routine GamePanel::WinAfterDelay() {
  co_await eng::WaitSeconds(kWinDelay);
  pendingWin_ = {};
  // A win counted in a level whose scene is gone is not this scene's win.
  if (winController_.raw() && winController_.get() != LevelManager::levelManager.get()) {
    eng::Log::Info("游戏胜利 (level ", winLevel_, " is no longer on screen; no win panel)");
    BrawnManager::instance().UnlockAfterWin(winLevel_);
    co_return;
  }
  eng::Log::Info("游戏胜利");
  UIManager::instance().ShowPanel<WinPanel>();
}

void GamePanel::Reflect(eng::TypeBuilder<GamePanel>& t) {
  t.Inherit<BasePanel>().Field("pauseBtn", &GamePanel::pauseBtn).Method("CompleteMission", &GamePanel::CompleteMission);
}

}  // namespace hc
