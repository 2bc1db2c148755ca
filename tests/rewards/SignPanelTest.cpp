// Daily sign-in: a week of sign-ins on the real calendar resource with the
// profile's clock moved day by day, make-up signs by video, dates stored by
// older builds under other regions, and answers that come late.
#include "rewards/SignPanel.h"
#include "rewards/RewardsFixture.h"

namespace hc::test {
namespace {

class SignTest : public RewardsFixture {
 public:
  SignPanel* OpenSign() { return Open<SignPanel>(); }
  static eng::SceneObject* Look(SignPanel* p, int day, size_t look) { return p->checkInButtons[day - 1]->GetChild(look); }
  /// The look each day shows: T today, S signed, L later, M missed.
  static std::string Looks(SignPanel* p) {
    std::string out;
    for (int day = 1; day <= 7; ++day) {
      std::string shown;
      if (Look(p, day, SignPanel::kTodayLook)->activeSelf()) shown += 'T';
      if (Look(p, day, SignPanel::kSignedLook)->activeSelf()) shown += 'S';
      if (Look(p, day, SignPanel::kLaterLook)->activeSelf()) shown += 'L';
      if (Look(p, day, SignPanel::kMissedLook)->activeSelf()) shown += 'M';
      out += shown.size() == 1 ? shown : "(" + shown + ")";
    }
    return out;
  }
  void TapToday(SignPanel* p, int day) { TapObject(Look(p, day, SignPanel::kTodayLook)); }
  void TapMakeUp(SignPanel* p, int day) { TapObject(Look(p, day, SignPanel::kMissedLook)->FindChild("MakeUpBtn")); }
  void Close() {
    ui().HidePanel<SignPanel>();
    Advance(0.7);
  }
};

TEST_F(SignTest, AWeekOfSignInsWithAMissedDayMadeUpByVideo) {
  VideosAnswer(true);
  SignPanel* p = OpenSign();
  EXPECT_EQ(Looks(p), "TLLLLLL");
  TapToday(p, 1);
  EXPECT_TRUE(Collect());
  EXPECT_EQ(Coins(), 200);
  EXPECT_EQ(store->GetInt("checkDayCount", 0), 1);
  EXPECT_EQ(store->GetString("checkDay", ""), "2025-03-10");
  EXPECT_EQ(Looks(p), "SLLLLLL");
  TapToday(p, 1);  // its today look is gone: the tap signs nothing
  EXPECT_EQ(Coins(), 200);
  Close();

  SetToday(2025, 3, 12);  // the 11th was missed
  p = OpenSign();
  EXPECT_EQ(Looks(p), "SMTLLLL");
  TapToday(p, 3);
  EXPECT_TRUE(Collect());
  EXPECT_EQ(Coins(), 800);
  TapMakeUp(p, 2);
  Step(3);
  EXPECT_EQ(CountCalls("TestADShowVideo", "sign"), 1);
  EXPECT_TRUE(Collect());
  EXPECT_EQ(Coins(), 1200) << "the make-up pays day 2's 400";
  EXPECT_EQ(store->GetInt("checkDayCount", 0), 2) << "a make-up is no regular sign-in";
  EXPECT_EQ(store->GetString("checkDay", ""), "2025-03-10");
  EXPECT_EQ(Looks(p), "SSSLLLL");
  Close();

  const int dayCoins[] = {700, 900, 1000, 5000};
  int coins = 1200;
  for (int day = 4; day <= 7; ++day) {
    SetToday(2025, 3, 9 + day);
    p = OpenSign();
    TapToday(p, day);
    EXPECT_TRUE(Collect()) << "day " << day;
    coins += dayCoins[day - 4];
    EXPECT_EQ(Coins(), coins) << "day " << day;
    Close();
  }
  EXPECT_EQ(store->GetInt("checkDayCount", 0), 6);

  SetToday(2025, 3, 18);  // past the seventh day: the calendar is over and stays so
  p = OpenSign();
  EXPECT_EQ(Looks(p), "SSSSSSS");
  p->Sign(1);
  Step(3);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(CountCalls("TestADShowVideo"), 1);
}

TEST_F(SignTest, SigningTwiceTheSameDayOnlySaysSo) {
  SignPanel* p = OpenSign();
  p->Sign(1);
  EXPECT_TRUE(Collect());
  LanguageManager::mLanguage = Language::Chinese;
  p->Sign(1);
  Step(3);
  EXPECT_EQ(Coins(), 200);
  EXPECT_EQ(CountCalls("ADShowAlert", "今日已签到!"), 1);
}

TEST_F(SignTest, ADeviceDateSetBackBeforeTheFirstSignInOffersNoSign) {
  store->SetInt("checkDayCount", 1);
  store->SetString("checkDay", "2025-03-10");
  store->SetInt("CheckInRecord0", 2);
  SetToday(2025, 3, 7);
  SignPanel* p = OpenSign();
  EXPECT_EQ(p->diffDay, -3);
  EXPECT_EQ(Looks(p), "SLLLLLL");
  p->Sign(1);
  Step(2);
  EXPECT_EQ(CountCalls("ADShowAlert", "Signed in!"), 1);
  EXPECT_EQ(Coins(), 0);
}

struct StoredDateCase {
  const char* name;
  const char* stored;   // "checkDay" as an earlier build wrote it
  const char* locale;   // the device's region now
  int y, m, d;          // today
  int days;             // diffDay read from it
  const char* after;    // "checkDay" afterwards
};

class StoredDateTest : public SignTest, public ::testing::WithParamInterface<StoredDateCase> {};

TEST_P(StoredDateTest, OlderDateFormsReadUnderTheRegionOfTheDevice) {
  const StoredDateCase& c = GetParam();
  store->SetInt("checkDayCount", 1);
  store->SetString("checkDay", c.stored);
  store->SetInt("CheckInRecord0", 2);
  SetLocale(c.locale);
  SetToday(c.y, c.m, c.d);
  SignPanel* p = OpenSign();
  EXPECT_EQ(p->diffDay, c.days);
  EXPECT_EQ(store->GetString("checkDay", "?"), c.after);
  // Today's sign pays today's slot, or only says "signed" when the date told nothing.
  p->Sign(c.days + 1);
  Collect();
  EXPECT_EQ(Coins(), c.days > 0 ? SignPanel::RewardFor(c.days) : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, StoredDateTest,
    ::testing::Values(
        StoredDateCase{"IsoUnderChina", "2024-05-03", "zh_CN.UTF-8", 2024, 5, 6, 3, "2024-05-03"},
        StoredDateCase{"ChineseShortFormUnderUs", "2024/5/3", "en_US.UTF-8", 2024, 5, 6, 3, "2024-05-03"},
        StoredDateCase{"UsFormUnderGermany", "5/13/2024", "de_DE.UTF-8", 2024, 5, 16, 3, "2024-05-13"},
        StoredDateCase{"BritishFormUnderUs", "13/05/2024", "en_US", 2024, 5, 16, 3, "2024-05-13"},
        StoredDateCase{"GermanFormUnderGermany", "03.05.2024", "de_DE", 2024, 5, 6, 3, "03.05.2024"},
        StoredDateCase{"AmbiguousUsFormUnderUs", "5/3/2024", "en_US", 2024, 5, 5, 2, "5/3/2024"},
        StoredDateCase{"LongChineseForm", "2024年5月3日", "en_GB", 2024, 5, 4, 1, "2024-05-03"},
        StoredDateCase{"Unreadable", "Friday", "en_US", 2024, 5, 6, 0, "Friday"},
        StoredDateCase{"NoSuchDay", "2024-02-30", "en_US", 2024, 3, 6, 0, "2024-02-30"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignTest, ADaySavedAsLaterThatHasPassedIsOpenToAMakeUp) {
  // Day 1 signed and saved, which also saved every later day as "later" (1).
  store->SetInt("checkDayCount", 1);
  store->SetString("checkDay", "2025-03-10");
  store->SetInt("CheckInRecord0", 2);
  for (int i = 1; i < 7; ++i) store->SetInt("CheckInRecord" + std::to_string(i), 1);
  SetToday(2025, 3, 13);
  SignPanel* p = OpenSign();
  EXPECT_EQ(Looks(p), "SMMTLLL");
  EXPECT_TRUE(SignPanel::CanMakeUp(1));
  EXPECT_FALSE(SignPanel::CanMakeUp(3)) << "today is signed, not made up";
}

TEST_F(SignTest, AMakeUpPaysTheDayTappedWhenAskedForAndOnlyAMissedOne) {
  store->SetInt("checkDayCount", 1);
  store->SetString("checkDay", "2025-03-10");
  store->SetInt("CheckInRecord0", 2);
  SetToday(2025, 3, 13);
  VideosAnswerLate(true, 30);
  SignPanel* p = OpenSign();
  TapMakeUp(p, 2);
  // While it is asked for, other days' make-ups are ignored (one request at a time).
  p->BuSign(3);
  EXPECT_EQ(p->signId, 2);
  Advance(0.8);
  EXPECT_EQ(CountCalls("TestADShowVideo", "sign"), 1);
  EXPECT_TRUE(Collect());
  EXPECT_EQ(Coins(), 400) << "day 2 is paid, not the day of the last tap";
  EXPECT_EQ(store->GetInt("CheckInRecord1", 0), 2);
  EXPECT_EQ(store->GetInt("CheckInRecord2", 0), 0);

  // Days that are no missed ones ask for no video at all.
  for (int day : {1, 2, 4, 5, 7}) p->BuSign(day);
  Advance(0.8);
  EXPECT_EQ(CountCalls("TestADShowVideo", "sign"), 1);

  // A day signed meanwhile (another answer) is not paid again.
  p->BuSign(3);
  store->SetInt("CheckInRecord2", 2);
  Advance(0.8);
  EXPECT_EQ(CountCalls("TestADShowVideo", "sign"), 2);
  EXPECT_FALSE(Collect());
  EXPECT_EQ(Coins(), 400);
}

TEST_F(SignTest, AFailedMakeUpVideoLeavesTheDayMissed) {
  store->SetInt("checkDayCount", 1);
  store->SetString("checkDay", "2025-03-10");
  store->SetInt("CheckInRecord0", 2);
  SetToday(2025, 3, 12);
  VideosAnswer(false);
  SignPanel* p = OpenSign();
  TapMakeUp(p, 2);
  Step(3);
  EXPECT_EQ(CountCalls("ADShowAlert", "Only by watching the complete video can the endorsement be successful!"), 1);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Looks(p), "SMTLLLL");
}

TEST_F(SignTest, ACalendarClosedDuringItsMakeUpVideoStillPaysOnce) {
  store->SetInt("checkDayCount", 1);
  store->SetString("checkDay", "2025-03-10");
  store->SetInt("CheckInRecord0", 2);
  SetToday(2025, 3, 12);
  VideosWait();
  SignPanel* p = OpenSign();
  TapMakeUp(p, 2);
  Close();
  ASSERT_EQ(ui().Find("SignPanel"), nullptr);
  HostSaysWatched();
  HostSaysWatched();  // a second answer finds nothing waiting
  Step(3);
  EXPECT_EQ(Coins(), 400);
  EXPECT_EQ(store->GetInt("CheckInRecord1", 0), 2);
  EXPECT_FALSE(Collect()) << "no notice without the calendar";
  p = OpenSign();
  EXPECT_EQ(Looks(p), "SST" "LLLL");
}

}  // namespace
}  // namespace hc::test
