// Player profile: the refill clock (with an injected clock), its text forms,
// cached reads, first-run defaults and durability of every change.
#include "profile/BrawnManager.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace {

namespace fs = std::filesystem;
namespace chr = std::chrono;
using hc::BrawnManager;
using TimePoint = BrawnManager::TimePoint;

// 2024-05-01 13:04:05 UTC.
const TimePoint kT0 = chr::sys_days{chr::year{2024} / 5 / 1} + chr::hours{13} + chr::minutes{4} + chr::seconds{5};
// The text FormatTime gives for kT0. As kT0 falls on a whole second, nothing is lost between the
// two, and tests can use either one for the same moment.
constexpr const char* kT0Text = "2024-05-01T13:04:05Z";

// Takes fractions of a second, so a test can stand just past a limit: At(300.5) is half a second
// beyond one refill period. The cast is needed because a floating-point duration does not convert
// to the clock's own duration by itself.
TimePoint At(double secondsAfterT0) {
  return kT0 + chr::duration_cast<TimePoint::duration>(chr::duration<double>(secondsAfterT0));
}

// Local time for the older stored forms: two hours ahead of UTC, no summer time.
class LocalZone {
 public:
  // POSIX zone strings count the other way round: the number is what must be added to local time
  // to reach UTC, so "XXX-2" lies two hours ahead of it. The old value is copied into a string
  // before setenv, which may invalidate the pointer getenv returned. tzset makes the C library
  // take up the change.
  explicit LocalZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  // Puts the process back as it was, since TZ is shared by every test in the program. A variable
  // that was absent is removed again rather than set to some value.
  ~LocalZone() {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  // Empty when TZ was not set at construction, which the destructor must tell apart from a set
  // value.
  std::optional<std::string> old_;
};

// Gives each test its own directory and settings store, and makes that store the current one for
// eng::Prefs. A BrawnManager built in a test therefore works on the same data the test reads and
// writes through store. Time stands still until a test assigns now.
class BrawnManagerTest : public ::testing::Test {
 protected:
  fs::path dir;
  std::string path;
  std::unique_ptr<eng::SettingsStore> store;
  // The store that was current before the test. It is not owned here, only handed back in
  // TearDown.
  eng::SettingsStore* previous = nullptr;
  TimePoint now = kT0;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, suite and test name together keep test programs running side by side out of each
    // other's files. Whatever an earlier process with the same id left behind is removed before
    // the directory is made.
    dir = fs::temp_directory_path() /
          ("hc_profile_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "prefs.db").string();
    store = std::make_unique<eng::SettingsStore>(path);
    previous = eng::Prefs::Current();
    eng::Prefs::SetCurrent(store.get());
    // The lambda reads the member on each call, so assigning now moves time for managers that
    // already exist. It holds a pointer to this fixture, so TearDown has to replace it before the
    // fixture is gone.
    BrawnManager::Now = [this] { return now; };
  }
  void TearDown() override {
    BrawnManager::Now = &BrawnManager::DefaultNow;
    // The order matters: Prefs must stop pointing at the store before the store is destroyed, and
    // the store is destroyed before its directory is deleted.
    eng::Prefs::SetCurrent(previous);
    store.reset();
    fs::remove_all(dir);
  }
};

// --- the refill clock --------------------------------------------------------

struct ClockCase {
  const char* name;
  int stamina;
  std::string stored;  // clock start as stored
  double secondsAfterT0;
  int brawnsAfter;
  // Empty when the count after the step is 10 or more, because a full profile waits for nothing.
  std::optional<int> countdown;
  bool restarted;  // the clock now starts at the current time
  bool warning;
};

// Credit is one brawn for each full 300 s, given only once more than 300 s have passed, and it
// stops at 10. Starting from 5 with 1499 s away, four periods fit: the count becomes 9, the other
// 299 s are dropped, and the countdown starts again at 300. In mid period nothing is written, and
// 125 s in, the countdown shows 300 - 125 = 175.
TEST_F(BrawnManagerTest, RefillStepCases) {
  LocalZone zone("XXX-2");  // UTC+2: 15:04:05 local is kT0
  const ClockCase cases[] = {
      {"stamina 9, just over one period: one brawn, full, no countdown", 9, kT0Text, 300.5, 10, std::nullopt, true, false},
      {"stamina 9, exactly one period is not more than one", 9, kT0Text, 300.0, 9, 300, false, false},
      {"stamina 9, mid period counts down", 9, kT0Text, 125.0, 9, 175, false, false},
      {"stamina 9, one second in", 9, kT0Text, 1.0, 9, 299, false, false},
      {"stamina 0, away 60 minutes: credited up to the cap", 0, kT0Text, 3600.0, 10, std::nullopt, true, false},
      {"stamina 8, three periods stop at the cap", 8, kT0Text, 901.0, 10, std::nullopt, true, false},
      {"stamina 5, away 20 minutes: 9, leftover seconds lost", 5, kT0Text, 1200.0 + 299.0, 9, 300, true, false},
      {"stamina 10 plus rewards: 12 stays, clock restarts", 12, kT0Text, 301.0, 12, std::nullopt, true, false},
      {"stamina 12, mid period: no countdown", 12, kT0Text, 100.0, 12, std::nullopt, false, false},
      {"stamina 10, full: clock restarts, nothing added", 10, kT0Text, 900.0, 10, std::nullopt, true, false},
      {"stored start in the future: restart from now", 4, "2024-05-01T14:04:05Z", 0.0, 4, 300, true, true},
      {"stored start cannot be read: restart from now", 4, "next tuesday", 10.0, 4, 300, true, true},
      {"older local form, month first with AM/PM", 2, "5/1/2024 3:04:05 PM", 601.0, 4, 300, true, false},
      {"older local form, month first, 24-hour", 2, "5/1/2024 15:04:05", 350.0, 3, 300, true, false},
      {"older local form, year first", 2, "2024/5/1 15:04:05", 650.0, 4, 300, true, false},
      {"older local form, mid period", 2, "2024-05-01 15:04:05", 100.0, 2, 200, false, false},
      // Times the clock type cannot hold (or whose distance to now it cannot) restart it.
      {"stored start in the year 1000", 4, "1000-01-01T00:00:00Z", 10.0, 4, 300, true, true},
      {"stored start in the year 9999", 4, "9999-12-31T23:59:59Z", 10.0, 4, 300, true, true},
      {"older local form in the year 1000", 4, "1/1/1000 0:00:00", 10.0, 4, 300, true, true},
      {"older local form in the year 9999", 4, "9999/12/31 23:59:59", 10.0, 4, 300, true, true},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    store->DeleteAll();
    store->SetString("TestBrawnsTime", c.stored);
    store->SetInt("TestBrawns", c.stamina);
    // A new manager for each case, because one from the case before would answer from its cached
    // count and clock start instead of the values just stored.
    BrawnManager profile;
    now = At(c.secondsAfterT0);

    // The capture begins after the setup, so the warning check below looks only at lines logged
    // from here on.
    eng::LogCapture log;
    const hc::BrawnRefill step = profile.RefillStep();
    EXPECT_EQ(profile.Brawns(), c.brawnsAfter);
    // The default of -99 is no valid count, so a missing key cannot pass for a result.
    EXPECT_EQ(store->GetInt("TestBrawns", -99), c.brawnsAfter);
    EXPECT_EQ(step.brawnsChanged, c.brawnsAfter != c.stamina);
    EXPECT_EQ(step.countdownSeconds, c.countdown);
    const std::string storedAfter = store->GetString("TestBrawnsTime");
    // Without a restart the stored text must stay exactly as it was, even in an older form:
    // "2024-05-01 15:04:05" is read in mid period but not rewritten as UTC.
    EXPECT_EQ(storedAfter, c.restarted ? BrawnManager::FormatTime(now) : c.stored);
    EXPECT_EQ(profile.GetBrawnsTime(), storedAfter);
    // The warning belongs to starts that are unreadable, in the future or out of range. A restart
    // after an ordinary credit must not log it.
    EXPECT_EQ(log.Contains("restarting the clock"), c.warning) << log.text();

    // After a restart the next frame goes on from now: no second credit, and
    // the countdown runs from a full period.
    if (c.restarted) {
      now += chr::seconds{1};
      const hc::BrawnRefill next = profile.RefillStep();
      EXPECT_FALSE(next.brawnsChanged);
      EXPECT_EQ(profile.Brawns(), c.brawnsAfter);
      EXPECT_EQ(next.countdownSeconds, c.brawnsAfter < 10 ? std::optional<int>(299) : std::nullopt);
    }
  }
}

// Steps one manager through 700 s the way an open menu would, to show that credits neither bunch
// up nor drift when the clock is restarted by its own refills.
TEST_F(BrawnManagerTest, MenuOpenForTenMinutesRefillsOneBrawnPerPeriod) {
  store->SetInt("TestBrawns", 8);
  store->SetString("TestBrawnsTime", kT0Text);
  BrawnManager profile;
  std::vector<double> arrivals;
  std::optional<int> lastCountdown;
  // 60 frames a second would be slow to step; a frame every 0.25 s is enough.
  for (double t = 0.0; t <= 700.0; t += 0.25) {
    now = At(t);
    const hc::BrawnRefill step = profile.RefillStep();
    // Records the frame at which each credit came, so the final comparison checks both the number
    // of credits and their times.
    if (step.brawnsChanged) arrivals.push_back(t);
    // It runs down from 300 to 1 and starts again at 300 on a period boundary.
    if (step.countdownSeconds && lastCountdown && *step.countdownSeconds != 300) {
      EXPECT_LE(*step.countdownSeconds, *lastCountdown) << "countdown runs down at " << t;
    }
    // Holds in every frame: there is a countdown exactly while the count is below 10, so it
    // disappears with the second credit.
    EXPECT_EQ(step.countdownSeconds.has_value(), profile.Brawns() < 10) << "at " << t;
    lastCountdown = step.countdownSeconds;
  }
  // First credit once more than 300 s passed; the clock restarts at that
  // frame's whole second (300), so the next credit comes just after 600.
  EXPECT_EQ(arrivals, (std::vector<double>{300.25, 600.25}));
  // Half a second before the period ends the display must still say 1. A 0 would promise a brawn
  // that is not there yet.
  now = At(299.5);
  BrawnManager fresh;
  // Stored after the manager was built, and still seen: count and clock start are read on first
  // use, not in the constructor. Otherwise this manager would find 10 brawns and show no
  // countdown.
  store->SetInt("TestBrawns", 8);
  store->SetString("TestBrawnsTime", kT0Text);
  EXPECT_EQ(fresh.RefillStep().countdownSeconds, std::optional<int>(1));
  // The older manager keeps its cached 10 although the store now says 8.
  EXPECT_EQ(profile.Brawns(), 10);
}

// With nothing stored, the clock starts at the current time and lives only in the manager. Asking
// for it must not write it.
TEST_F(BrawnManagerTest, ClockStartIsNotStoredUntilSomethingRestartsIt) {
  BrawnManager profile;
  EXPECT_EQ(profile.GetBrawnsTime(), kT0Text);
  EXPECT_FALSE(store->HasKey("TestBrawnsTime"));
  // The in-memory start holds: 100 s later the countdown shows 200.
  now = At(100.0);
  // Still the first moment, not the present one. If the start were taken from now on every call,
  // no time would ever pass and no brawn would be earned.
  EXPECT_EQ(profile.GetBrawnsTime(), kT0Text);
  // The count has not been read yet in this test, so RefillStep picks up the 3 and reports 300 -
  // 100 = 200.
  store->SetInt("TestBrawns", 3);
  EXPECT_EQ(profile.RefillStep().countdownSeconds, std::optional<int>(200));
}

TEST(BrawnTimeTextTest, WrittenAsUtcAndReadBackToTheWholeSecond) {
  // The fraction is cut off, not rounded: rounding 5.987 s would give a text ending in 06 and put
  // the start slightly in the future.
  const TimePoint withFraction = kT0 + chr::milliseconds{987};
  const std::string text = BrawnManager::FormatTime(withFraction);
  EXPECT_EQ(text, kT0Text);
  EXPECT_EQ(BrawnManager::ParseTime(text), std::optional<TimePoint>(kT0));
  EXPECT_EQ(BrawnManager::FormatTime(chr::sys_days{chr::year{1999} / 12 / 31} + chr::hours{23} + chr::minutes{59} +
                                     chr::seconds{59}),
            "1999-12-31T23:59:59Z");
  // A fraction in the text is accepted and dropped, so the result is the same whole second.
  EXPECT_EQ(BrawnManager::ParseTime("2024-05-01T13:04:05.250Z"), std::optional<TimePoint>(kT0));
  // A real leap day has to pass. The same day in 2023 is among the rejected texts below.
  EXPECT_EQ(BrawnManager::ParseTime("2024-02-29T00:00:00Z"),
            std::optional<TimePoint>(chr::sys_days{chr::year{2024} / 2 / 29}));
}

// These forms carry no zone, so the result depends on TZ, which is pinned here. The 12 o'clock
// rows check the AM/PM rule: 12:00:00 AM is hour 0, which at UTC+2 is 22:00 UTC on the day before,
// and 12:30:00 PM stays 12:30, which is 10:30 UTC.
TEST(BrawnTimeTextTest, OlderLocalFormsReadAsLocalTime) {
  LocalZone zone("XXX-2");
  const std::vector<std::pair<const char*, TimePoint>> cases = {
      {"5/1/2024 3:04:05 PM", kT0},
      {"05/01/2024 03:04:05 PM", kT0},
      {"5/1/2024 12:00:00 AM", kT0 - chr::hours{15} - chr::minutes{4} - chr::seconds{5}},  // local midnight
      {"5/1/2024 12:30:00 PM", kT0 - chr::hours{2} - chr::minutes{34} - chr::seconds{5}},
      {"5/1/2024 15:04:05", kT0},
      {"2024/5/1 15:04:05", kT0},
      {"2024-05-01 15:04:05", kT0},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(BrawnManager::ParseTime(text), std::optional<TimePoint>(expected));
  }
}

// Each text misses an accepted form by one detail, such as no Z, a space at either end, a
// single-digit month in the T form, mixed separators, hour 13 with PM or a lower-case pm. The
// parser has to match the whole text and check ranges instead of carrying 13:60 over into the next
// hour.
TEST(BrawnTimeTextTest, MalformedTextsAreRejected) {
  LocalZone zone("XXX-2");
  for (const char* text : {"", " ", "2024-05-01T13:04:05", "2024-05-01T13:04:05Z ", " 2024-05-01T13:04:05Z",
                           "2024-13-01T00:00:00Z", "2023-02-29T00:00:00Z", "2024-05-01T24:00:00Z",
                           "2024-05-01T13:60:00Z", "2024-05-01T13:04:60Z", "2024-5-1T13:04:05Z",
                           "2024-05-01T13:04:05.Z", "2024-05-01T13:04:05+02:00", "13/1/2024 1:00:00 PM",
                           "5/1/2024 13:00:00 PM", "5/1/2024 0:00:00 AM", "5/1/2024 3:04:05 pm", "5/1/24 3:04:05 PM",
                           "2024/5/1 15:04", "2024/5-1 15:04:05", "2024/5/32 15:04:05", "yesterday"}) {
    SCOPED_TRACE(text);
    // An empty result is what lets RefillStep restart the clock from now. A half-read time could
    // hand out brawns for hours nobody waited.
    EXPECT_EQ(BrawnManager::ParseTime(text), std::nullopt);
  }
}

// Covers both ends of what a period can show, 300 and 0, and the step between minutes and seconds:
// 175 is 2 * 60 + 55.
TEST(BrawnCountdownTest, MinutesAndSecondsTwoDigitsEach) {
  const std::vector<std::pair<int, const char*>> cases = {
      {300, "05:00"}, {299, "04:59"}, {175, "02:55"}, {60, "01:00"}, {59, "00:59"}, {1, "00:01"}, {0, "00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(BrawnManager::FormatCountdown(seconds), text) << seconds;
}

// --- operations and cached reads -----------------------------------------------

TEST_F(BrawnManagerTest, TimeCreditNeverPassesTheCapRewardsMay) {
  struct Case {
    int stamina, credit, after;
  };
  // The cap limits the credit, not the balance: 9 + 3 stops at 10, but 12 + 2 stays 12, because
  // brawns won as rewards must not be cut back by the refill.
  for (const Case c : {Case{5, 4, 9}, Case{6, 4, 10}, Case{9, 3, 10}, Case{0, 12, 10}, Case{10, 1, 10}, Case{12, 2, 12}}) {
    SCOPED_TRACE(std::to_string(c.stamina) + " + " + std::to_string(c.credit));
    BrawnManager profile;
    // The setter writes the store and the manager's cached count together, so what the previous
    // case left in the store does not matter.
    profile.Brawns(c.stamina);
    profile.AddBrawnByTime(c.credit);
    EXPECT_EQ(profile.Brawns(), c.after);
    EXPECT_EQ(store->GetInt("TestBrawns"), c.after);
  }
  BrawnManager profile;
  profile.Brawns(10);
  profile.AddBrawns(2);
  EXPECT_EQ(profile.Brawns(), 12);
}

// A refused spend returns false and writes nothing, so the key is still absent afterwards and the
// count cannot fall below 0.
TEST_F(BrawnManagerTest, SpendingABrawnNeedsOne) {
  BrawnManager profile;
  EXPECT_FALSE(profile.SpendBrawn());  // fresh store: 0
  EXPECT_EQ(profile.Brawns(), 0);
  EXPECT_FALSE(store->HasKey("TestBrawns"));
  profile.Brawns(2);
  EXPECT_TRUE(profile.SpendBrawn());
  EXPECT_TRUE(profile.SpendBrawn());
  EXPECT_FALSE(profile.SpendBrawn());
  EXPECT_EQ(store->GetInt("TestBrawns", -1), 0);
}

TEST_F(BrawnManagerTest, CachesReadTheStoreAgainOnlyWhileTheyHoldTheirSentinel) {
  BrawnManager profile;
  // Coins: 0 means "read again".
  EXPECT_EQ(profile.Coins(), 0);
  // The coins read so far were 0, so the next read goes to the store and finds 5. That is not the
  // sentinel, so the 9 written below goes unseen.
  store->SetInt("TestCoins", 5);
  EXPECT_EQ(profile.Coins(), 5);
  store->SetInt("TestCoins", 9);
  EXPECT_EQ(profile.Coins(), 5);
  profile.DelCoins(8);  // no balance check, but no debt either
  // The subtraction works on the cached 5: 5 - 8 is held at 0. Taken from the stored 9 it would
  // have left 1.
  EXPECT_EQ(store->GetInt("TestCoins"), 0);

  // Brawns: -1 means "read again"; a read 0 is kept.
  EXPECT_EQ(profile.Brawns(), 0);
  store->SetInt("TestBrawns", 4);
  EXPECT_EQ(profile.Brawns(), 0);

  // Levels: 1 means "read again".
  EXPECT_EQ(profile.Levels(), 1);  // fresh install before the first-run step: level 1 is open
  // Setting 1 also puts the cache back to its sentinel, which is why the 5 stored behind the
  // manager's back is picked up.
  profile.Levels(1);
  store->SetInt("TestLevels", 5);
  EXPECT_EQ(profile.Levels(), 5);
  store->SetInt("TestLevels", 6);
  EXPECT_EQ(profile.Levels(), 5);

  // Switches and the pack are read every time.
  store->SetFloat("GameMusicValue", 1.0f);
  EXPECT_EQ(profile.MusicValue(), 1.0f);
  store->SetFloat("GameMusicValue", 0.0f);
  EXPECT_EQ(profile.MusicValue(), 0.0f);
  // The Change methods add to the stored value instead of replacing it: 0 plus 1 here.
  profile.ChangeMusicValue(1);
  EXPECT_EQ(store->GetFloat("GameMusicValue"), 1.0f);
  profile.ChangeSoundValue(1);
  EXPECT_EQ(profile.SoundValue(), 1.0f);  // absent reads 0, plus 1
  EXPECT_FALSE(profile.IsGetPack());
  store->SetInt("TestPackGetState", 1);
  EXPECT_TRUE(profile.IsGetPack());
  // IsGetPack also leaves what it read in this public field.
  EXPECT_EQ(profile.packGetState, 1);
}

// The limit applies on reading: a stored 8 is reported as 7. UnlockAfterWin stops at the last
// level by itself, while NextLevel writes 8 and relies on the reader to limit it.
TEST_F(BrawnManagerTest, LevelsNeverReadAboveTheLastLevel) {
  store->SetInt("TestLevels", 8);
  BrawnManager profile;
  EXPECT_EQ(profile.Levels(), BrawnManager::MaxLevel);

  BrawnManager other;
  other.ToMaxLevel();
  other.UnlockAfterWin(7);  // winning the last level keeps 7
  EXPECT_EQ(other.Levels(), 7);
  other.NextLevel();  // an uncapped unlock
  EXPECT_EQ(store->GetInt("TestLevels"), 8);
  EXPECT_EQ(other.Levels(), 7);
}

// What the store holds, however it got there, reads as numbers the game can use.
TEST_F(BrawnManagerTest, StoredNumbersReadWithinTheirRangesAndBalancesSaturate) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Read {
    const char* name;
    // Writes the raw values before the manager exists, going round its setters and the limits they
    // apply.
    std::function<void(eng::SettingsStore&)> stored;
    int32_t levels, coins, brawns;
  };
  const Read reads[] = {
      {"nothing stored (after the first run the count may be gone)", [](eng::SettingsStore&) {}, 1, 0, 0},
      {"level count 0 and below", [](eng::SettingsStore& st) { st.SetInt("TestLevels", -4); }, 1, 0, 0},
      {"level count unreadable", [](eng::SettingsStore& st) { st.SetString("TestLevels", "seven"); }, 1, 0, 0},
      {"negative balances", [](eng::SettingsStore& st) {
         st.SetInt("TestCoins", -250);
         st.SetInt("TestBrawns", -3);
       }, 1, 0, 0},
      {"brawns stored as the not-read-yet value", [](eng::SettingsStore& st) { st.SetInt("TestBrawns", -1); }, 1, 0, 0},
      {"ordinary values", [](eng::SettingsStore& st) {
         st.SetInt("TestLevels", 4);
         st.SetInt("TestCoins", 120);
         st.SetInt("TestBrawns", 7);
       }, 4, 120, 7},
  };
  for (const Read& r : reads) {
    SCOPED_TRACE(r.name);
    store->DeleteAll();
    r.stored(*store);
    BrawnManager profile;
    EXPECT_EQ(profile.Levels(), r.levels);
    EXPECT_EQ(profile.Coins(), r.coins);
    EXPECT_EQ(profile.Brawns(), r.brawns);
  }

  // The same amounts run through coins and brawns, since both balances must stop at 0 and at the
  // largest int32_t. For example 2147483000 + 2000 is 1353 past the maximum, and plain signed
  // addition would overflow, which is undefined in C++.
  struct Add {
    const char* name;
    int32_t start, add, after;
  };
  const Add adds[] = {
      {"a reward past the largest balance stops there", 2147483000, 2000, kMax},
      {"the largest reward on the largest balance", kMax, kMax, kMax},
      {"a negative amount stops at 0", 5, -9, 0},
      {"the smallest amount stops at 0", 5, std::numeric_limits<int32_t>::min(), 0},
      {"an ordinary reward", 100, 2000, 2100},
  };
  for (const Add& a : adds) {
    SCOPED_TRACE(a.name);
    store->DeleteAll();
    BrawnManager profile;
    profile.Coins(a.start);
    profile.AddCoins(a.add);
    EXPECT_EQ(store->GetInt("TestCoins"), a.after);
    profile.Brawns(a.start);
    profile.AddBrawns(a.add);
    // The cap of 10 plays no part here, as it binds only credit earned by time.
    EXPECT_EQ(store->GetInt("TestBrawns"), a.after);
  }
  BrawnManager spender;
  spender.Coins(10);
  // This amount has no positive counterpart in int32_t, so it cannot simply be negated and added
  // in that type.
  spender.DelCoins(std::numeric_limits<int32_t>::min());  // minus the smallest int: a huge gain, capped
  EXPECT_EQ(spender.Coins(), kMax);
}

TEST_F(BrawnManagerTest, WinningUnlocksOnlyFromTheHighestLevel) {
  struct Case {
    int levels, won, after;
  };
  // Replaying level 2 with 3 open unlocks nothing. Winning 5 with 3 open still opens only the next
  // one, 4, not 6.
  for (const Case c : {Case{3, 3, 4}, Case{3, 2, 3}, Case{3, 5, 4}, Case{6, 6, 7}, Case{7, 7, 7}}) {
    SCOPED_TRACE(std::to_string(c.levels) + " won " + std::to_string(c.won));
    BrawnManager profile;
    profile.Levels(c.levels);
    profile.UnlockAfterWin(c.won);
    EXPECT_EQ(profile.Levels(), c.after);
    EXPECT_EQ(store->GetInt("TestLevels"), c.after);
  }
  EXPECT_EQ(BrawnManager::NextLevelId(1), 2);
  EXPECT_EQ(BrawnManager::NextLevelId(6), 7);
  // After the last level the order wraps round to the first, so the id returned is always a
  // playable one.
  EXPECT_EQ(BrawnManager::NextLevelId(7), 1);
}

// The floor of 0.1 holds in both directions: bad stored values are raised when read, and the
// setter raises 0 before it writes.
TEST_F(BrawnManagerTest, SensitivityIsNeverZeroOrLess) {
  BrawnManager profile;
  EXPECT_FLOAT_EQ(profile.Sensitivity(), 0.1f);  // absent
  store->SetFloat("TestSensitivity", -2.0f);
  EXPECT_FLOAT_EQ(profile.Sensitivity(), 0.1f);
  profile.Sensitivity(0.0f);
  EXPECT_FLOAT_EQ(store->GetFloat("TestSensitivity"), 0.1f);
  // Unlike the Change methods of the two switches, this one sets the value: from 0.1 it goes to
  // 3.0, not 3.1.
  profile.ChangeSensitivity(3.0f);
  EXPECT_FLOAT_EQ(store->GetFloat("TestSensitivity"), 3.0f);
  EXPECT_FLOAT_EQ(profile.Sensitivity(), 3.0f);
}

// --- first run -----------------------------------------------------------------

TEST_F(BrawnManagerTest, FirstRunDefaults) {
  {
    BrawnManager profile;
    EXPECT_EQ(profile.Levels(), 1);
    EXPECT_EQ(profile.Brawns(), 0);
    EXPECT_EQ(profile.MusicValue(), 0.0f);

    // The first run comes in two steps: the start scene turns music and sound on, then the main
    // menu writes the other defaults and sets FirstTestValue. With that flag stored, both steps
    // return false at the next launch.
    EXPECT_TRUE(profile.StartSceneFirstRun());
    EXPECT_EQ(profile.MusicValue(), 1.0f);
    EXPECT_EQ(profile.SoundValue(), 1.0f);
    EXPECT_EQ(store->GetInt("FirstTestValue", -1), -1) << "the start scene does not set the flag";

    now = At(42.0);
    EXPECT_TRUE(profile.MainMenuFirstRun());
    EXPECT_EQ(profile.Brawns(), 10);
    EXPECT_EQ(profile.Levels(), 1);
    EXPECT_EQ(profile.Coins(), 0);
    EXPECT_FALSE(profile.IsGetPack());
    EXPECT_FLOAT_EQ(profile.Sensitivity(), 4.0f);
    EXPECT_EQ(store->GetInt("FirstTestValue"), 1);
    EXPECT_EQ(store->GetString("TestBrawnsTime"), BrawnManager::FormatTime(now));
    EXPECT_EQ(profile.RefillStep().countdownSeconds, std::nullopt);

    // Play on: switches off, a brawn spent.
    profile.MusicValue(0.0f);
    EXPECT_TRUE(profile.SpendBrawn());
  }
  // The next launch: the defaults are not written again.
  BrawnManager relaunched;
  EXPECT_FALSE(relaunched.StartSceneFirstRun());
  EXPECT_FALSE(relaunched.MainMenuFirstRun());
  EXPECT_EQ(relaunched.MusicValue(), 0.0f);
  EXPECT_EQ(relaunched.Brawns(), 9);
  EXPECT_EQ(relaunched.Levels(), 1);
  // The clock started at the first run; 301 s on, the spent brawn is back.
  now = At(42.0 + 301.0);
  EXPECT_TRUE(relaunched.RefillStep().brawnsChanged);
  EXPECT_EQ(relaunched.Brawns(), 10);
}

// --- durability -----------------------------------------------------------------

struct KillCase {
  const char* name;
  std::function<void(eng::SettingsStore&)> before;  // state on disk before the child runs
  // Runs in the child process, so it can reach the test's process only through the file.
  std::function<void(BrawnManager&)> change;
  // Runs in the test's process on a newly opened store.
  std::function<void(eng::SettingsStore&)> check;
};

// Each case forks a child that makes one change and kills itself at once, then reads the file from
// the parent. It shows that a change is handed to the system before the call returns, with no
// later save needed. It covers the death of the process, not a power cut.
TEST_F(BrawnManagerTest, EveryChangeSurvivesAKillRightAfterIt) {
  const std::string at350 = BrawnManager::FormatTime(At(350.0));
  const KillCase cases[] = {
      {"AddCoins", [](eng::SettingsStore& s) { s.SetInt("TestCoins", 5); },
       [](BrawnManager& p) { p.AddCoins(25); }, [](eng::SettingsStore& s) { EXPECT_EQ(s.GetInt("TestCoins"), 30); }},
      {"SpendBrawn", [](eng::SettingsStore& s) { s.SetInt("TestBrawns", 5); },
       [](BrawnManager& p) { EXPECT_TRUE(p.SpendBrawn()); },
       [](eng::SettingsStore& s) { EXPECT_EQ(s.GetInt("TestBrawns"), 4); }},
      {"AddBrawns", [](eng::SettingsStore& s) { s.SetInt("TestBrawns", 10); },
       [](BrawnManager& p) { p.AddBrawns(2); }, [](eng::SettingsStore& s) { EXPECT_EQ(s.GetInt("TestBrawns"), 12); }},
      {"GetBrawnsTime", nullptr, [](BrawnManager& p) { p.GetBrawnsTime(kT0Text); },
       [](eng::SettingsStore& s) { EXPECT_EQ(s.GetString("TestBrawnsTime"), kT0Text); }},
      {"NextLevel", [](eng::SettingsStore& s) { s.SetInt("TestLevels", 3); }, [](BrawnManager& p) { p.NextLevel(); },
       [](eng::SettingsStore& s) { EXPECT_EQ(s.GetInt("TestLevels"), 4); }},
      {"GetPack", nullptr, [](BrawnManager& p) { p.GetPack(); },
       [](eng::SettingsStore& s) { EXPECT_EQ(s.GetInt("TestPackGetState"), 1); }},
      {"MusicValue", [](eng::SettingsStore& s) { s.SetFloat("GameMusicValue", 1.0f); },
       [](BrawnManager& p) { p.MusicValue(0.0f); },
       [](eng::SettingsStore& s) { EXPECT_EQ(s.GetFloat("GameMusicValue", 7.0f), 0.0f); }},
      {"SoundValue", nullptr, [](BrawnManager& p) { p.SoundValue(1.0f); },
       [](eng::SettingsStore& s) { EXPECT_EQ(s.GetFloat("GameSoundValue"), 1.0f); }},
      {"Sensitivity", nullptr, [](BrawnManager& p) { p.Sensitivity(3.5f); },
       [](eng::SettingsStore& s) { EXPECT_EQ(s.GetFloat("TestSensitivity"), 3.5f); }},
      {"MainMenuFirstRun", nullptr, [](BrawnManager& p) { EXPECT_TRUE(p.MainMenuFirstRun()); },
       [](eng::SettingsStore& s) {
         EXPECT_EQ(s.GetInt("FirstTestValue"), 1);
         EXPECT_EQ(s.GetInt("TestBrawns"), 10);
         EXPECT_EQ(s.GetInt("TestLevels"), 1);
         EXPECT_EQ(s.GetString("TestBrawnsTime"), kT0Text);
       }},
      {"RefillStep credit",
       [](eng::SettingsStore& s) {
         s.SetInt("TestBrawns", 3);
         s.SetString("TestBrawnsTime", kT0Text);
       },
       [this](BrawnManager& p) {
         // This moves the child's copy of now only; the parent's stays at kT0.
         now = At(350.0);
         EXPECT_TRUE(p.RefillStep().brawnsChanged);
       },
       [&at350](eng::SettingsStore& s) {
         // Credit and new clock start must both be on disk. With the count alone, the next launch
         // would still measure from kT0 and pay the same period again.
         EXPECT_EQ(s.GetInt("TestBrawns"), 4);
         EXPECT_EQ(s.GetString("TestBrawnsTime"), at350);
       }},
  };
  int n = 0;
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = (dir / ("kill" + std::to_string(n++) + ".db")).string();
    // Cases without a before step start with no file contents of their own. The setup store closes
    // at the end of this block, before the child opens the same file.
    if (c.before) {
      eng::SettingsStore setup(file);
      c.before(setup);
      setup.Save();
    }
    // The child inherits this value through fork, and the MainMenuFirstRun case expects it as the
    // stored clock start.
    now = kT0;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      eng::Log::SetQuiet(true);
      eng::SettingsStore childStore(file);
      // Replaces the fixture's store, which the child has inherited as current, so the change goes
      // to this case's file.
      eng::Prefs::SetCurrent(&childStore);
      BrawnManager profile;
      c.change(profile);
      // SIGKILL cannot be caught: no destructor, exit handler or buffer flush runs after it, so
      // nothing but the change itself can have written the data.
      raise(SIGKILL);
      // Reached only if the signal could not be raised. The child then leaves without running the
      // parent's cleanup, and the status check below fails.
      _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Any other ending, such as a crash inside the change, must fail here instead of being taken
    // for the intended kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    eng::SettingsStore reopened(file);
    c.check(reopened);
  }
}

}  // namespace
