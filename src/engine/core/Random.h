#pragma once
// Random: seedable pseudo-random numbers. The same seed gives the same
// sequence on every platform (own generator and mapping, no std::
// distributions, whose results differ between standard libraries).
#include <cstdint>

namespace eng {

/// One independent generator (xoshiro128**), for systems that want their own stream.
class RandomStream {
 public:
  explicit RandomStream(uint32_t seed = 1) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t NextU32();
  /// Integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  /// Float in [min, maxInclusive]; min when max <= min.
  float Range(float min, float maxInclusive);
  /// Float in [0, 1].
  float Value();
  /// The whole state in 64 bits: equal streams have drawn the same numbers since the same seed.
  uint64_t Fingerprint() const;

 private:
  uint32_t s_[4];
};

/// The engine-wide generator (seeded from the clock at start-up; Seed makes runs repeatable).
namespace Random {
void Seed(uint32_t seed);
int Range(int min, int maxExclusive);
float Range(float min, float maxInclusive);
float value();
/// A fresh seed drawn from the engine-wide generator (for per-system streams).
uint32_t NextSeed();
/// The engine-wide generator's Fingerprint (a replay compares it with the recording's).
uint64_t Fingerprint();
}  // namespace Random

}  // namespace eng
