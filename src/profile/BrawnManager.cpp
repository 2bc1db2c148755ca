#include "profile/BrawnManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace hc {

namespace chr = std::chrono;

namespace {

// Balances saturate instead of wrapping: a huge reward must not turn a
// balance negative, and a balance never falls below 0.
int32_t SaturatedSum(int32_t a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::function<BrawnManager::TimePoint()> BrawnManager::Now = &BrawnManager::DefaultNow;

BrawnManager& BrawnManager::instance() {
  // Never destroyed: panels may still touch the profile while statics go away.
  static BrawnManager* profile = new BrawnManager();
  return *profile;
}

// --- store helpers -------------------------------------------------------------

void BrawnManager::StoreInt(const std::string& key, int32_t value) {
  eng::Prefs::SetInt(key, value);
  eng::Prefs::Save();
}

void BrawnManager::StoreFloat(const std::string& key, float value) {
  eng::Prefs::SetFloat(key, value);
  eng::Prefs::Save();
}

void BrawnManager::StoreString(const std::string& key, const std::string& value) {
  eng::Prefs::SetString(key, value);
  eng::Prefs::Save();
}

// --- coins ---------------------------------------------------------------------

int32_t BrawnManager::Coins() {
  if (coins == 0) coins = eng::Prefs::GetInt(CoinsPPName, 0);
  // A negative balance (an unchecked spend, a damaged store) reads as none.
  if (coins < 0) coins = 0;
  return coins;
}

void BrawnManager::Coins(int32_t value) {
  coins = value;
  StoreInt(CoinsPPName, value);
}

void BrawnManager::AddCoins(int32_t coinsNum) { Coins(SaturatedSum(Coins(), coinsNum)); }
void BrawnManager::DelCoins(int32_t coinsNum) { Coins(SaturatedSum(Coins(), -static_cast<int64_t>(coinsNum))); }

bool BrawnManager::SpendCoins(int32_t price) {
  if (price < 0 || Coins() < price) return false;
  DelCoins(price);
  return true;
}

// --- brawns --------------------------------------------------------------------

int32_t BrawnManager::Brawns() {
  if (brawns == -1) brawns = eng::Prefs::GetInt(BrawnsPPName, 0);
  if (brawns < 0) brawns = 0;
  return brawns;
}

void BrawnManager::Brawns(int32_t value) {
  brawns = value;
  StoreInt(BrawnsPPName, value);
}

void BrawnManager::AddBrawns(int32_t brawnNum) { Brawns(SaturatedSum(Brawns(), brawnNum)); }

void BrawnManager::AddBrawnByTime(int32_t brawnNum) {
  const int64_t current = Brawns();
  const int64_t credited = current + brawnNum;
  if (credited <= BrawnsMax) {
    Brawns(static_cast<int32_t>(credited));
    return;
  }
  // A credit that would pass the cap fills up to the cap instead of being
  // dropped whole: a player away for an hour with no brawns comes back full,
  // not empty. Stamina already at or above the cap (rewards) is left alone.
  if (current < BrawnsMax) Brawns(BrawnsMax);
}

std::string BrawnManager::GetBrawnsTime() {
  if (!getBrawnsTime.empty()) return getBrawnsTime;
  std::string stored = eng::Prefs::GetString(BrawnsTimePPName, "");
  getBrawnsTime = stored.empty() ? FormatTime(Now()) : stored;
  return getBrawnsTime;
}

void BrawnManager::GetBrawnsTime(const std::string& text) {
  getBrawnsTime = text;
  StoreString(BrawnsTimePPName, text);
}

// --- switches ------------------------------------------------------------------

namespace {
float ReadSwitch(const std::string& key) {
  const float v = eng::Prefs::GetFloat(key, 0.0f);
  return std::isfinite(v) ? v : 0.0f;
}
}  // namespace

float BrawnManager::MusicValue() {
  musicValue = ReadSwitch(MusicPPName);
  return musicValue;
}

void BrawnManager::MusicValue(float value) {
  musicValue = value;
  StoreFloat(MusicPPName, value);
}

void BrawnManager::ChangeMusicValue(int32_t value) { MusicValue(MusicValue() + static_cast<float>(value)); }

float BrawnManager::SoundValue() {
  soundValue = ReadSwitch(SoundPPName);
  return soundValue;
}

void BrawnManager::SoundValue(float value) {
  soundValue = value;
  StoreFloat(SoundPPName, value);
}

void BrawnManager::ChangeSoundValue(int32_t value) { SoundValue(SoundValue() + static_cast<float>(value)); }

// --- levels --------------------------------------------------------------------

int32_t BrawnManager::Levels() {
  if (levels == 1) levels = eng::Prefs::GetInt(levelSaveName, 0);
  // Level 1 is always open: a count below 1 (absent, unreadable, damaged)
  // would lock every patient. An unlock without a cap could once store 8;
  // there are only MaxLevel levels, so anything above reads as the last one.
  levels = std::clamp(levels, 1, MaxLevel);
  return levels;
}

void BrawnManager::Levels(int32_t value) {
  levels = value;
  StoreInt(levelSaveName, value);
}

void BrawnManager::NextLevel() { Levels(Levels() + 1); }
void BrawnManager::ToMaxLevel() { Levels(MaxLevel); }

// --- starter pack --------------------------------------------------------------

int32_t BrawnManager::PackGetState() {
  packGetState = eng::Prefs::GetInt(SavePackGetState, 0);
  return packGetState;
}

void BrawnManager::PackGetState(int32_t value) {
  packGetState = value;
  StoreInt(SavePackGetState, value);
}

void BrawnManager::GetPack() { PackGetState(1); }

bool BrawnManager::IsGetPack() { return PackGetState() == 1; }

// --- sensitivity ---------------------------------------------------------------

float BrawnManager::Sensitivity() {
  float v = eng::Prefs::GetFloat(SensitivityPPName, 0.1f);
  if (v <= 0.0f) v = 0.1f;
  sensitivity = v;
  return sensitivity;
}

void BrawnManager::Sensitivity(float value) {
  if (value <= 0.0f) value = 0.1f;
  sensitivity = value;
  StoreFloat(SensitivityPPName, value);
}

void BrawnManager::ChangeSensitivity(float sensNum) { Sensitivity(sensNum); }

// --- flows ---------------------------------------------------------------------

BrawnRefill BrawnManager::RefillStep() {
  BrawnRefill result;
  const TimePoint now = Now();
  const std::string text = GetBrawnsTime();
  std::optional<TimePoint> start = ParseTime(text);
  // A clock start that cannot be read, or that lies ahead (the device clock
  // was turned back), would stall the refill for good; start it again now.
  if (!start || *start > now) {
    eng::Log::Warning("BrawnManager: refill clock start \"", text, "\" is ",
                      start ? "in the future" : "not a time the clock can hold", "; restarting the clock now");
    GetBrawnsTime(FormatTime(now));
    start = chr::floor<chr::seconds>(now);
  }

  chr::duration<double> elapsed = now - *start;
  int64_t whole = chr::duration_cast<chr::seconds>(now - *start).count();

  if (elapsed.count() > static_cast<double>(BrawnsTime)) {
    const int64_t periods = std::min<int64_t>(whole / BrawnsTime, std::numeric_limits<int32_t>::max());
    const int32_t before = Brawns();
    AddBrawnByTime(static_cast<int32_t>(periods));
    result.brawnsChanged = Brawns() != before;
    // The rest of the period is dropped: the next brawn is a full period away.
    GetBrawnsTime(FormatTime(now));
    whole = chr::duration_cast<chr::seconds>(now - chr::floor<chr::seconds>(now)).count();
  }

  if (Brawns() < BrawnsMax) result.countdownSeconds = static_cast<int>(BrawnsTime - whole % BrawnsTime);
  return result;
}

bool BrawnManager::SpendBrawn() {
  if (Brawns() <= 0) return false;
  Brawns(Brawns() - 1);
  return true;
}

bool BrawnManager::StartSceneFirstRun() {
  if (eng::Prefs::GetInt(firstValueName, 0) != 0) return false;
  MusicValue(1.0f);
  SoundValue(1.0f);
  return true;
}

bool BrawnManager::MainMenuFirstRun() {
  if (eng::Prefs::GetInt(firstValueName, 0) != 0) return false;
  Brawns(BrawnsMax);
  GetBrawnsTime(FormatTime(Now()));
  Levels(1);
  Sensitivity(4.0f);
  StoreInt(firstValueName, 1);
  return true;
}

void BrawnManager::UnlockAfterWin(int32_t wonLevel) {
  if (wonLevel >= Levels() && Levels() < MaxLevel) NextLevel();
}

int32_t BrawnManager::NextLevelId(int32_t levelId) { return levelId + 1 > MaxLevel ? 1 : levelId + 1; }

// --- text forms ----------------------------------------------------------------

std::string BrawnManager::FormatCountdown(int seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

std::string BrawnManager::FormatTime(TimePoint t) {
  const auto secs = chr::floor<chr::seconds>(t);
  const auto day = chr::floor<chr::days>(secs);
  const chr::year_month_day ymd{day};
  const chr::hh_mm_ss<chr::seconds> hms{secs - day};
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()));
  return buf;
}

namespace {

// A tiny left-to-right reader for the fixed time forms.
class Scan {
 public:
  explicit Scan(std::string_view s) : s_(s) {}
  bool Digits(int minCount, int maxCount, int& out) {
    int n = 0;
    int v = 0;
    while (n < maxCount && pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
      v = v * 10 + (s_[pos_] - '0');
      ++pos_;
      ++n;
    }
    out = v;
    return n >= minCount;
  }
  bool Lit(char c) {
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool Word(std::string_view w) {
    if (s_.substr(pos_, w.size()) != w) return false;
    pos_ += w.size();
    return true;
  }
  bool End() const { return pos_ == s_.size(); }

 private:
  std::string_view s_;
  size_t pos_ = 0;
};

struct Civil {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  bool Valid() const {
    const chr::year_month_day ymd{chr::year{y}, chr::month{static_cast<unsigned>(mo)},
                                  chr::day{static_cast<unsigned>(d)}};
    return ymd.ok() && h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60;
  }
};

std::optional<Civil> ParseIso(std::string_view text) {
  Scan sc(text);
  Civil c;
  if (!(sc.Digits(4, 4, c.y) && sc.Lit('-') && sc.Digits(2, 2, c.mo) && sc.Lit('-') && sc.Digits(2, 2, c.d) &&
        sc.Lit('T') && sc.Digits(2, 2, c.h) && sc.Lit(':') && sc.Digits(2, 2, c.mi) && sc.Lit(':') &&
        sc.Digits(2, 2, c.s)))
    return std::nullopt;
  int fraction = 0;
  if (sc.Lit('.') && !sc.Digits(1, 9, fraction)) return std::nullopt;
  if (!sc.Lit('Z') || !sc.End() || !c.Valid()) return std::nullopt;
  return c;
}

// "M/d/yyyy h:mm:ss AM" / "M/d/yyyy H:mm:ss"
std::optional<Civil> ParseMonthFirst(std::string_view text) {
  Scan sc(text);
  Civil c;
  if (!(sc.Digits(1, 2, c.mo) && sc.Lit('/') && sc.Digits(1, 2, c.d) && sc.Lit('/') && sc.Digits(4, 4, c.y) &&
        sc.Lit(' ') && sc.Digits(1, 2, c.h) && sc.Lit(':') && sc.Digits(2, 2, c.mi) && sc.Lit(':') &&
        sc.Digits(2, 2, c.s)))
    return std::nullopt;
  if (sc.Lit(' ')) {
    const bool am = sc.Word("AM");
    const bool pm = !am && sc.Word("PM");
    if (!am && !pm) return std::nullopt;
    if (c.h < 1 || c.h > 12) return std::nullopt;
    c.h = c.h % 12 + (pm ? 12 : 0);
  }
  if (!sc.End() || !c.Valid()) return std::nullopt;
  return c;
}

// "yyyy/M/d H:mm:ss" or "yyyy-M-d H:mm:ss"
std::optional<Civil> ParseYearFirst(std::string_view text) {
  Scan sc(text);
  Civil c;
  if (!sc.Digits(4, 4, c.y)) return std::nullopt;
  const char sep = text.size() > 4 ? text[4] : '\0';
  if (sep != '/' && sep != '-') return std::nullopt;
  if (!(sc.Lit(sep) && sc.Digits(1, 2, c.mo) && sc.Lit(sep) && sc.Digits(1, 2, c.d) && sc.Lit(' ') &&
        sc.Digits(1, 2, c.h) && sc.Lit(':') && sc.Digits(2, 2, c.mi) && sc.Lit(':') && sc.Digits(2, 2, c.s)))
    return std::nullopt;
  if (!sc.End() || !c.Valid()) return std::nullopt;
  return c;
}

}  // namespace

namespace {

// The clock type holds a few centuries around 1970 (nanoseconds in 64 bits);
// a time outside what it holds, or so far off that the distance to now would
// not fit, is treated like one that cannot be read.
constexpr int64_t kFarthestSeconds = 100LL * 366 * 24 * 3600;

std::optional<BrawnManager::TimePoint> Representable(chr::sys_seconds t) {
  const int64_t since = t.time_since_epoch().count();
  const int64_t now = chr::floor<chr::seconds>(BrawnManager::Now()).time_since_epoch().count();
  if (since < now - kFarthestSeconds || since > now + kFarthestSeconds) return std::nullopt;
  return chr::time_point_cast<BrawnManager::TimePoint::duration>(t);
}

}  // namespace

std::optional<BrawnManager::TimePoint> BrawnManager::ParseTime(const std::string& text) {
  if (auto c = ParseIso(text)) {
    const chr::sys_days day{chr::year{c->y} / chr::month{static_cast<unsigned>(c->mo)} /
                            chr::day{static_cast<unsigned>(c->d)}};
    return Representable(day + chr::hours{c->h} + chr::minutes{c->mi} + chr::seconds{c->s});
  }
  // Earlier builds wrote the device's local date and time; still read them so
  // an update does not reset everybody's clock.
  std::optional<Civil> local = ParseMonthFirst(text);
  if (!local) local = ParseYearFirst(text);
  if (!local) return std::nullopt;
  std::tm tm{};
  tm.tm_year = local->y - 1900;
  tm.tm_mon = local->mo - 1;
  tm.tm_mday = local->d;
  tm.tm_hour = local->h;
  tm.tm_min = local->mi;
  tm.tm_sec = local->s;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return Representable(chr::sys_seconds{chr::seconds{static_cast<int64_t>(t)}});
}

}  // namespace hc
