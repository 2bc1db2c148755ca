#pragma once
// TurnPanel: the prize wheel. Eight 45° sectors of coin and brawn prizes;
// sector k rests at a wheel angle of 45° × (k − 1), counter-clockwise, under
// the pointer at the top. One spin costs 500 coins; a rewarded video buys a
// series of five. A spin turns four or five full turns with an in-out cubic
// ease for 4 s and stops on the drawn sector; the prize is added at once and
// shown on the reward notice, and the next spin of a series starts only after
// the player collected it. Sectors 1 to 7 are drawn with equal chance; the
// eighth is never drawn, so its art carries no prize.
#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "rewards/RewardPrize.h"
#include "shell/BasePanel.h"

namespace eng {
class Text;
}

namespace hc {

class TurnPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "TurnPanel";
  static constexpr float kSpinSeconds = 4.0f;
  static constexpr int kSeriesSpins = 5;
  static constexpr int kSectors = 8;
  /// The wheel rests on its prize this long before the notice opens.
  static constexpr float kRestSeconds = 0.5f;

  // --- fields in declaration order
  eng::Ref<eng::SceneObject> turnTable;
  eng::Ref<eng::Button> adDrawBtn;
  eng::Ref<eng::Button> coinDrawBtn;
  eng::Ref<eng::Button> closeBtn;
  eng::Ref<eng::Text> price;
  int32_t drawPrice = 500;
  eng::SequenceHandle sequence;
  int32_t dwId = 0;
  bool Drawflag = false;
  bool isFiveDraw = false;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  /// One spin for coins (the coin panel opens when they are too few).
  void PlayTurn();
  /// Five spins for a rewarded video.
  void AdPlayTurn();
  /// Starts one spin to a freshly drawn sector.
  void PlayDraw();
  /// The five-spin series: each spin waits for the previous prize to be collected.
  eng::Routine PlayFiveDraw();
  /// A random sector 1 to 7.
  static int32_t GetDwId();
  /// Kills the running spin and forgets it.
  void ClearTween();
  void OnTurnUpdate();
  /// Pays the prize of dwId and shows it.
  void OnTurnFinished();
  /// The reward notice's collect action.
  void OnCollect();

  /// The prize of sector 1 to 7 (sector 8 and anything else: none, amount 0).
  static RewardPrize PrizeOf(int sector);
  /// The sector under the pointer for a wheel angle in degrees.
  static int SectorAt(float degrees);
  /// A spin or a series is under way (further spins are refused).
  bool busy() const;

  static void Reflect(eng::TypeBuilder<TurnPanel>& t);

 private:
  void SetButtons(bool interactable);
  static void OnSeriesVideo(bool ok, eng::Ref<TurnPanel> panel);
  bool seriesRunning_ = false;
  bool spinning_ = false;
  bool prizeWaiting_ = false;  // a prize was paid and its notice not collected yet
  int lastTick_ = 0;
};

}  // namespace hc
