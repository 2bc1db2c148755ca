// What a recorded run pins down: the random seed, the profile's clock on the
// engine's clock, the local offset, the date locale, loads on the next frame; and that it all
// goes back afterwards.
#include "app/RunConditions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "profile/BrawnManager.h"
#include "rewards/SignDate.h"

namespace hc::test {
namespace {

long LocalOffsetAt(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_gmtoff;
}

TEST(RunConditions, PinTheSeedTheProfileClockAndTheLocalOffsetUntilTheRunEnds) {
  RunConditions c;
  c.seed = 1234;
  c.clockMicros = 1'767'225'600'000'000LL;  // 2026-01-01T00:00:00Z
  c.utcOffset = -(9 * 3600 + 30 * 60);
  c.dateLocale = "de_DE.UTF-8";
  eng::Random::Seed(1234);
  const int expected = eng::Random::Range(0, 1'000'000);
  const char* tzBefore = std::getenv("TZ");
  const std::string before = tzBefore ? tzBefore : "<unset>";
  {
    PinnedConditions pinned(c);
    EXPECT_EQ(eng::Random::Range(0, 1'000'000), expected);
    EXPECT_EQ(LocalOffsetAt(1'767'225'600), c.utcOffset);
    EXPECT_EQ(LocalOffsetAt(1'751'328'000), c.utcOffset) << "no summer time in a pinned offset";
    eng::Time::State().realtimeSinceStartup = 90.5;
    EXPECT_EQ(BrawnManager::FormatTime(BrawnManager::Now()), "2026-01-01T00:01:30Z");
    eng::Time::State().realtimeSinceStartup = 0;
    EXPECT_EQ(SignDate::OrderFor(SignDate::Locale()), DateOrder::DayMonthYear) << "old dates read as recorded";
  }
  EXPECT_EQ(SignDate::Locale(), SignDate::DefaultLocale());
  const char* tzAfter = std::getenv("TZ");
  EXPECT_EQ(tzAfter ? std::string(tzAfter) : "<unset>", before);
  auto wall = std::chrono::system_clock::now();
  EXPECT_LT(std::chrono::abs(BrawnManager::Now() - wall), std::chrono::seconds(5)) << "the wall clock is back";
}

}  // namespace
}  // namespace hc::test
