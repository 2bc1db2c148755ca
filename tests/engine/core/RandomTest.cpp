/*
 * Checks the seeded random streams and the engine-wide generator by drawing from them and judging
 * the results. Long runs of draws test the bounds of a range on each value and its coverage over
 * the whole run. Repeatability is tested by comparing lists of fifty draws from generators with
 * equal or different seeds. The seeds are fixed constants, so the statistical bounds see the same
 * draws on each run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace hc::test {
namespace {

TEST(RandomTest, IntegerRangesStayInsideAndReachBothEnds) {
  struct Case { int min, maxExclusive; };
  const Case cases[] = {{0, 2}, {-3, 4}, {5, 6}, {INT_MIN, INT_MAX}, {-10, -7}};
  eng::RandomStream rng(3);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = rng.Range(c.min, c.maxExclusive);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.maxExclusive);
      seen.insert(v);
    }
    // The widening matters for {INT_MIN, INT_MAX}, whose span of 4294967295 does not fit an int.
    // Full coverage is asked of spans up to 16: {-3, 4} must give 7 distinct values in its 2000
    // draws.
    if (static_cast<long long>(c.maxExclusive) - c.min <= 16) {
      EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.maxExclusive) - c.min) << c.min;
    }
  }
  EXPECT_EQ(rng.Range(4, 4), 4);  // empty ranges give min
  EXPECT_EQ(rng.Range(4, 1), 4);
}

TEST(RandomTest, FloatRangesIncludeTheirMaximumAndEmptyRangesGiveMin) {
  eng::RandomStream rng(9);
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = rng.Range(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
    float u = rng.Value();
    lo = std::min(lo, u);
    hi = std::max(hi, u);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_EQ(rng.Range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(rng.Range(2.5f, -1.0f), 2.5f);
}

TEST(RandomTest, TheSameSeedRepeatsTheSequenceForStreamsAndTheEngineRandom) {
  auto draw = [](auto&& next) {
    std::vector<int> out;
    for (int i = 0; i < 50; ++i) out.push_back(next());
    return out;
  };
  eng::RandomStream a(77), b(77), c(78);
  EXPECT_EQ(draw([&] { return a.Range(0, 1000); }), draw([&] { return b.Range(0, 1000); }));
  EXPECT_NE(draw([&] { return a.Range(0, 1000); }), draw([&] { return c.Range(0, 1000); }));
  eng::Random::Seed(5);
  auto first = draw([] { return eng::Random::Range(0, 1000); });
  eng::Random::Seed(5);
  EXPECT_EQ(draw([] { return eng::Random::Range(0, 1000); }), first);
  // The fingerprint tells whether two streams have drawn alike.
  eng::RandomStream d(77), e(77);
  EXPECT_EQ(d.Fingerprint(), e.Fingerprint());
  d.NextU32();
  EXPECT_NE(d.Fingerprint(), e.Fingerprint());
  e.NextU32();
  EXPECT_EQ(d.Fingerprint(), e.Fingerprint());
  EXPECT_NE(eng::RandomStream(78).Fingerprint(), e.Fingerprint());
  eng::RandomStream zero(0);  // a zero seed must not give a stuck generator
  std::vector<int> z = draw([&] { return zero.Range(0, 1000); });
  // Fifty draws from 1000 values may repeat by chance, so more than 40 distinct values are asked
  // for, not exactly 50.
  EXPECT_GT(std::set<int>(z.begin(), z.end()).size(), 40u);
}

}  // namespace
}  // namespace hc::test
