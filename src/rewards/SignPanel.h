#pragma once
// SignPanel: the seven-day sign-in calendar. Day 1 is the day of the first
// sign-in; each later calendar day opens the next slot. Signing today's slot
// pays coins at once; a missed day can be signed afterwards ("补签") for a
// rewarded video. The calendar runs once and does not start over.
//
// Stored: "checkDayCount" (regular sign-ins), "checkDay" (date of the first,
// ISO yyyy-MM-dd; older short forms are still read, see SignDate) and
// "CheckInRecord0".."CheckInRecord6" (slot states).
//
// Each day button's children 3, 4 and 5 are the looks of a later day, of
// today (with the sign button) and of a signed day; child 6 is the look of a
// missed day (with the make-up button). Children 0 to 2 always show.
#include <array>
#include <cstdint>
#include <vector>

#include "shell/BasePanel.h"

namespace hc {

struct RewardPrize;

class SignPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "SignPanel";
  static constexpr int kSlots = 7;
  /// Slot states.
  static constexpr int32_t kNotSigned = 0, kLater = 1, kSigned = 2;
  /// Day-button children switched by the calendar.
  static constexpr size_t kLaterLook = 3, kTodayLook = 4, kSignedLook = 5, kMissedLook = 6;
  /// The stamp lands before the reward notice opens.
  static constexpr float kStampSeconds = 0.6f;

  // --- fields in declaration order
  eng::Ref<eng::Button> closeBtn;
  std::vector<eng::Ref<eng::SceneObject>> checkInButtons;
  std::array<int32_t, kSlots> checkInRecords{};
  int32_t diffDay = 0;
  int32_t signId = 0;
  int32_t rewardDay = 7;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  /// Signs today's slot; `id` is the pressed button's day number 1 to 7.
  void Sign(int id);
  /// Make-up sign of day `id` (1 to 7) for a rewarded video.
  void BuSign(int id);
  /// Pays the coins of slot `today` and shows the reward notice.
  void GetReward(int today);
  /// Recomputes today's slot, reloads the slots and shows the calendar.
  void Refresh();

  /// Coins of a slot: 200, 400, 600, 700, 900, 1000, 5000 (200 outside 1..6).
  static int32_t RewardFor(int slot);
  /// Whole days from the first sign-in to today, at most `cap`; 0 before the
  /// first sign-in and when the stored date cannot be read (it is left as it is).
  static int32_t DaysSinceFirstSign(int32_t cap);
  /// Whether `slot` may be made up now: a day before today that is not signed.
  static bool CanMakeUp(int slot);
  /// A day was just paid and its notice is not collected yet.
  bool revealing() const { return revealing_; }

  static void Reflect(eng::TypeBuilder<SignPanel>& t);

 private:
  void LoadSlots();
  void ShowCalendar();
  void SaveSlots();
  void StampIn(int slot);
  void ShowReward(const RewardPrize& prize);
  static void OnMakeUpVideo(bool ok, int slot, eng::Ref<SignPanel> panel);
  bool revealing_ = false;
};

}  // namespace hc
