/*
 * Collects the surroundings that steer a run, and holds them fixed for as long as a
 * PinnedConditions object lives. Its constructor changes process-wide state: the random seed, the
 * TZ variable, the clock and locale hooks and the load timing. The destructor resets the hooks, TZ
 * and the load timing, so two such objects must not overlap.
 */
#include "app/RunConditions.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "profile/BrawnManager.h"
#include "rewards/SignDate.h"

namespace hc {
namespace {

// POSIX TZ text for a fixed offset (its sign is west-positive): +3600 -> "REC-01:00:00".
std::string FixedZone(int eastSeconds) {
  // The sign is split off first so that the divisions work on a non-negative number: +19800 gives
  // a = 19800 and "REC-05:30:00".
  int west = -eastSeconds;
  int a = west < 0 ? -west : west;
  char buf[32];
  std::snprintf(buf, sizeof buf, "REC%c%02d:%02d:%02d", west < 0 ? '-' : '+', a / 3600, a / 60 % 60, a % 60);
  return buf;
}

}  // namespace

RunConditions RunConditions::Now() {
  RunConditions c;
  c.seed = std::random_device{}();
  auto now = std::chrono::system_clock::now();
  c.clockMicros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  c.utcOffset = static_cast<int>(tm.tm_gmtoff);
  c.dateLocale = SignDate::DefaultLocale();
  return c;
}

PinnedConditions::PinnedConditions(const RunConditions& c) {
  eng::Random::Seed(c.seed);
  if (const char* tz = std::getenv("TZ")) previousTz_ = tz;
  setenv("TZ", FixedZone(c.utcOffset).c_str(), 1);
  // The C library has to be told to read the changed TZ.
  tzset();
  // The engine's clock restarts with each engine, and the profile's clock runs on it.
  const BrawnManager::TimePoint start{std::chrono::duration_cast<BrawnManager::Clock::duration>(
      std::chrono::microseconds(c.clockMicros))};
  // `start` is captured by value because the hook outlives this constructor.
  BrawnManager::Now = [start] {
    return start + std::chrono::duration_cast<BrawnManager::Clock::duration>(
                       std::chrono::duration<double>(eng::Time::realtimeSinceStartup()));
  };
  SignDate::Locale = [locale = c.dateLocale] { return locale; };
  eng::Resources::SetFinishReadsNextFrame(true);
}

PinnedConditions::~PinnedConditions() {
  eng::Resources::SetFinishReadsNextFrame(false);
  BrawnManager::Now = &BrawnManager::DefaultNow;
  SignDate::Locale = &SignDate::DefaultLocale;
  // An empty optional means TZ was unset, which differs from set but empty.
  if (previousTz_) {
    setenv("TZ", previousTz_->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace hc
