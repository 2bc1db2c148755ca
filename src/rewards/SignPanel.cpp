/*
 * Runs the sign-in calendar from stored values: a sign-in count, the date of the first sign-in and
 * a state for each slot. Refresh turns the date into today's slot index, corrects the loaded
 * states against it and redraws the buttons. Sign and the make-up answer both put the slot into
 * the store before the coins are granted, then refresh and play the stamp. The checks for a
 * make-up are static and read the store, so they still work when the panel has closed.
 */
#include "rewards/SignPanel.h"

#include <algorithm>

#include "audio/BKMusic.h"
#include "bridge/AdShow.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "profile/BrawnManager.h"
#include "rewards/RewardPrize.h"
#include "rewards/SignDate.h"
#include "shell/MainPanel.h"
#include "shell/UIManager.h"

namespace hc {
namespace {

constexpr const char* kCountKey = "checkDayCount";
constexpr const char* kDateKey = "checkDay";

std::string SlotKey(int slot) { return "CheckInRecord" + std::to_string(slot); }

// A value outside the three known states is logged and read as not signed, so callers get only
// valid states.
int32_t StoredSlot(int slot) {
  int32_t state = eng::Prefs::GetInt(SlotKey(slot), SignPanel::kNotSigned);
  if (state < SignPanel::kNotSigned || state > SignPanel::kSigned) {
    eng::Log::Warning("签到: ", SlotKey(slot), " holds ", state, ", which is no slot state; read as not signed");
    return SignPanel::kNotSigned;
  }
  return state;
}

void SetShown(eng::SceneObject* button, size_t child, bool shown) {
  if (eng::SceneObject* c = button->GetChild(child)) c->SetActive(shown);
}

}  // namespace

// Slots count from 0, so day 1 is slot 0 with 200 coins and day 7 is slot 6 with 5000.
int32_t SignPanel::RewardFor(int slot) {
  static constexpr int32_t kCoins[kSlots] = {200, 400, 600, 700, 900, 1000, 5000};
  return slot >= 1 && slot <= 6 ? kCoins[slot] : kCoins[0];
}

// Besides computing the difference, this may rewrite the stored date in ISO form.
int32_t SignPanel::DaysSinceFirstSign(int32_t cap) {
  if (eng::Prefs::GetInt(kCountKey, 0) <= 0) return 0;
  const std::string text = eng::Prefs::GetString(kDateKey, "");
  std::optional<SignDate::Reading> first = SignDate::Parse(text, SignDate::OrderFor(SignDate::Locale()));
  if (!first) {
    // Left as stored: a later build or the old region may still read it.
    eng::Log::Error("签到: the first sign-in date \"", text.substr(0, 40), "\" cannot be read; today counts as day 1");
    return 0;
  }
  // An ambiguous text is not converted, because that would fix the current region's reading for
  // good. "25/12/2024" can only be 25 December and is safe to rewrite.
  if (!first->iso && !first->ambiguous) {
    // An old short form that names one date only: from now on it reads the same everywhere.
    const std::string iso = SignDate::Format(first->day);
    eng::Log::Info("签到: first sign-in date \"", text, "\" is now stored as ", iso);
    eng::Prefs::SetString(kDateKey, iso);
    eng::Prefs::Save();
  }
  int32_t days = AdShow::AdDayDiff(SignDate::LocalNoon(first->day), BrawnManager::Now());
  // Only the upper end is capped; Sign handles zero and below with one test.
  return std::min(days, cap);
}

// Three days after the first sign-in, slots 0, 1 and 2 qualify unless signed. The cap of seven
// lets every slot qualify once the calendar is over, so missed days stay open to a make-up.
bool SignPanel::CanMakeUp(int slot) {
  if (slot < 0 || slot >= kSlots || eng::Prefs::GetInt(kCountKey, 0) <= 0) return false;
  return slot < DaysSinceFirstSign(kSlots) && StoredSlot(slot) != kSigned;
}

void SignPanel::Init() {
  BindAction(closeBtn, "closeBtn", [] { UIManager::instance().HidePanel<SignPanel>(); });
  Refresh();
}

void SignPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void SignPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

// Before the first sign-in diffDay is left alone and keeps its initial 0, which makes slot 0
// today. A diffDay of 7 lies past the last slot, so no button shows as today.
void SignPanel::Refresh() {
  if (eng::Prefs::GetInt(kCountKey, 0) > 0) diffDay = DaysSinceFirstSign(rewardDay);
  eng::Log::Info("签到 diffDay: ", diffDay);
  LoadSlots();
  ShowCalendar();
}

// With diffDay 2, unsigned slots 3 to 6 become later, and slots 0 and 1 saved as later become not
// signed. Slot 2 keeps its stored state, which may still be later. Signed slots are never changed.
void SignPanel::LoadSlots() {
  for (int i = 0; i < kSlots; ++i) {
    int32_t state = StoredSlot(i);
    if (i > diffDay && state != kSigned) state = kLater;
    // A day saved as "later" that has passed since is a missed day, open to a make-up.
    if (i < diffDay && state == kLater) state = kNotSigned;
    checkInRecords[i] = state;
  }
}

void SignPanel::ShowCalendar() {
  const size_t n = std::min(checkInButtons.size(), static_cast<size_t>(kSlots));
  for (size_t i = 0; i < n; ++i) {
    eng::SceneObject* b = checkInButtons[i].get();
    if (!b) continue;
    const int32_t state = checkInRecords[i];
    const int day = static_cast<int>(i);
    const bool signed_ = state == kSigned;
    // Today is decided before later, since today's slot may still carry the later state from an
    // earlier save. Exactly one of the four looks ends up shown.
    const bool today = !signed_ && day == diffDay;
    const bool later = !signed_ && !today && state == kLater;
    const bool missed = !signed_ && !today && !later;
    SetShown(b, kLaterLook, later);
    SetShown(b, kTodayLook, today);
    SetShown(b, kSignedLook, signed_);
    SetShown(b, kMissedLook, missed);
  }
}

// Sets the values only; committing them to storage is left to the caller.
void SignPanel::SaveSlots() {
  for (int i = 0; i < kSlots; ++i) eng::Prefs::SetInt(SlotKey(i), checkInRecords[i]);
}

// The signed look starts at 1.8 times its size and shrinks to 1 with a small overshoot, like a
// stamp hitting paper.
void SignPanel::StampIn(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= checkInButtons.size()) return;
  eng::SceneObject* b = checkInButtons[slot].get();
  eng::SceneObject* stamp = b ? b->GetChild(kSignedLook) : nullptr;
  if (!stamp) return;
  stamp->SetLocalScale({1.8f, 1.8f, 1});
  eng::Tween::Scale(stamp, 1.0f, 0.35f).SetEase(eng::Ease::OutBack).SetUpdate(true);
  if (auto* music = BKMusic::instance()) music->PlaySound("Sounds/stamp");
}

// The pressed day number is only remembered in signId; the slot that gets signed is always
// diffDay.
void SignPanel::Sign(int id) {
  signId = id - 1;
  // The panel may have stayed open past midnight: sign the real today.
  Refresh();
  const int32_t count = eng::Prefs::GetInt(kCountKey, 0);
  // With a sign-in on record, a difference of zero means that the first day is already signed. An
  // unreadable date also gives zero and stops here, so the stored text is not overwritten below.
  if (count >= 1 && diffDay <= 0) {
    AdShow::AdAlert("今日已签到!", "Signed in!");
    return;
  }
  if (diffDay >= kSlots) {
    eng::Log::Info("签到: the seven days are over; nothing to sign");
    return;
  }
  const int today = diffDay;
  if (checkInRecords[today] == kNotSigned || checkInRecords[today] == kLater) {
    checkInRecords[today] = kSigned;
    // Today is already marked and future slots hold later, so the remaining not-signed slots are
    // the missed days.
    const auto open = std::count(checkInRecords.begin(), checkInRecords.end(), kNotSigned);
    eng::Log::Info("今日签到成功，未签到天数为", open);
    eng::Prefs::SetInt(kCountKey, count + 1);
    // Later day differences are all measured from this date, so it is written for slot 0 alone.
    if (today == 0) eng::Prefs::SetString(kDateKey, SignDate::Format(SignDate::Today()));
    // The slots go into the store before the coins, whose save commits both together.
    SaveSlots();
    GetReward(today);
    StampIn(today);
  } else {
    eng::Log::Info("今日已签到");
    SaveSlots();
  }
  eng::Prefs::Save();
  Refresh();
}

// The coins are granted before the notice is scheduled, so they do not depend on the player
// collecting it.
void SignPanel::GetReward(int today) {
  RewardPrize prize{RewardPrize::kCoins, RewardFor(today)};
  prize.Grant();
  ShowReward(prize);
}

// revealing_ stays true from the payment until the notice's callback. The callback goes through a
// reference that it tests first, because the panel may be gone by then.
void SignPanel::ShowReward(const RewardPrize& prize) {
  revealing_ = true;
  eng::Ref<SignPanel> self = this;
  prize.ShowNoticeAfter(kStampSeconds, this, [self] {
    if (auto* p = self.get()) p->revealing_ = false;
  });
}

void SignPanel::BuSign(int id) {
  signId = id - 1;
  eng::Log::Info("补签", signId);
  // The slot is taken now: the answer may come after other taps or after the panel closed.
  const int slot = signId;
  if (!CanMakeUp(slot)) {
    eng::Log::Info("补签: day ", id, " is no missed day; no video is asked for");
    Refresh();
    return;
  }
  eng::Ref<SignPanel> self = this;
  // The callback carries its own slot and panel reference and calls a static method, so an answer
  // can be handled without a live panel.
  RequestVideo("sign", [slot, self](bool ok) { OnMakeUpVideo(ok, slot, self); });
}

void SignPanel::OnMakeUpVideo(bool ok, int slot, eng::Ref<SignPanel> panel) {
  if (!ok) {
    AdShow::AdAlert("观看完整视频才能补签成功!", "Only by watching the complete video can the endorsement be successful!");
    return;
  }
  // Checked again on the answer: the same day may have been made up meanwhile.
  if (!CanMakeUp(slot)) {
    eng::Log::Info("补签: day ", slot + 1, " is no longer a missed day; nothing paid");
    if (auto* p = panel.get()) p->Refresh();
    return;
  }
  // The sign-in count and first date stay untouched: a make-up is no regular sign-in.
  eng::Prefs::SetInt(SlotKey(slot), kSigned);
  RewardPrize prize{RewardPrize::kCoins, RewardFor(slot)};
  prize.Grant();  // saves the slot with the coins
  SignPanel* p = panel.get();
  if (!p) {
    eng::Log::Info("补签: the calendar closed before the answer; day ", slot + 1, " is signed and paid");
    MainPanel::RefreshShown();
    return;
  }
  // Other taps may have changed signId while the video ran. Refresh then reloads the slot from the
  // store, so the signed look is showing when the stamp plays.
  p->signId = slot;
  p->Refresh();
  p->StampIn(slot);
  p->ShowReward(prize);
}

void SignPanel::Reflect(eng::TypeBuilder<SignPanel>& t) {
  t.Inherit<BasePanel>()
      .Field("closeBtn", &SignPanel::closeBtn)
      .Field("checkInButtons", &SignPanel::checkInButtons)
      .Field("rewardDay", &SignPanel::rewardDay)
      .Method("Sign", &SignPanel::Sign)
      .Method("BuSign", &SignPanel::BuSign);
}

}  // namespace hc
