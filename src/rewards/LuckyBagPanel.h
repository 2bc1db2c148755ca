#pragma once
// LuckyBagPanel: what the two lucky-bag panels share (FDPanel, FDYPanel).
// The host starts them at any moment (an operate event); while one is open
// the game is paused, and all their timing is real time. Opening remembers
// the time scale it found and sets 0; closing gives back exactly what it
// found, so a bag that came over the pause panel leaves the game paused.
// Closing also removes the event object (tagged "FD" or "FDY") that opened
// the panel. When the two events overlap (a bag comes during the rain) the
// game stays paused until the last of them closes, which gives back what the
// first one found, whichever closes first.
// A prize object pops in and swings; the close button appears
// after `closeBtnTime` seconds. Reaching the tap target asks for a rewarded
// video, and a watched video pays one random coin or brawn prize.
#include <cstdint>
#include <optional>

#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "rewards/RewardPrize.h"
#include "shell/BasePanel.h"

namespace hc {

class LuckyBagPanel : public BasePanel {
 public:
  static constexpr float kPopDelay = 0.1f;
  static constexpr float kPopSeconds = 0.3f;
  static constexpr float kSwingSeconds = 0.3f;
  static constexpr float kSwingDegrees = 20;

  // --- fields (scene data)
  eng::Ref<eng::Button> closeBtn;
  int32_t closeBtnTime = 5;

  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void OnDestroy() override;

  /// One prize of the table, each of the six equally likely: 100, 200 or 300
  /// coins, or 1, 2 or 3 brawns.
  static RewardPrize DrawPrize();
  /// Draws a prize, adds it to the profile and opens the reward notice (its
  /// collect refreshes the main menu). Needs no open panel.
  static RewardPrize GetReward();
  /// The time scale the game had before the first open lucky-bag panel paused
  /// it (none while this panel holds the pause of none).
  std::optional<float> heldTimeScale() const;

  static void Reflect(eng::TypeBuilder<LuckyBagPanel>& t);

 protected:
  /// The tag of the event objects this panel's events come as.
  virtual const char* EventTag() const = 0;
  /// Shows `prize` with its child 0 popping in, then swinging for good.
  void StartPop(eng::SceneObject* prize);
  /// The close button at scale 0, growing in after closeBtnTime seconds.
  void StartCloseButton();
  /// The tap target was reached: asks for the video of `tag` (the panel closes meanwhile).
  void AskVideo(const char* tag);
  /// A quick bounce of `obj`, so every tap answers at once.
  static void Punch(eng::SceneObject* obj);

 private:
  eng::Routine Pop(eng::Ref<eng::SceneObject> prize);
  eng::Routine GrowCloseButton();
  void ReleaseTime();
  bool holdsTime_ = false;
  eng::SequenceHandle swing_;
};

}  // namespace hc
