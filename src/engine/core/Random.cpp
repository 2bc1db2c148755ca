/*
 * Produces repeatable random numbers from four 32-bit words of state. Seed fills the words,
 * NextU32 advances them, and both Range methods and Value map its output onto the wanted interval,
 * so each draw moves the stream by one step. The Random functions forward to one shared stream,
 * seeded from the clock on first use.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace eng {
namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t SplitMix64Of(uint64_t x) { return SplitMix64(x); }

inline uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

RandomStream& Global() {
  static RandomStream g(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return g;
}

}  // namespace

void RandomStream::Seed(uint32_t seed) {
  // Spread the seed over the whole state; an all-zero state would stick at zero.
  uint64_t x = seed;
  // Each call advances x, so a and b differ although they come from one seed.
  uint64_t a = SplitMix64(x), b = SplitMix64(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t RandomStream::NextU32() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int RandomStream::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widening to 64 bits first keeps the span from overflowing for far-apart bounds. For Range(10,
  // 14) the span is 4, and a draw of 0x80000000 picks 2, giving 12.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Multiply-shift maps 32 random bits onto the span without a modulo.
  uint64_t pick = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(pick));
}

// The top 24 bits fit a float exactly; dividing by 16777215 makes both 0 and 1 reachable.
float RandomStream::Value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

float RandomStream::Range(float min, float maxInclusive) {
  // Written as a negation so that a NaN bound also returns min.
  if (!(maxInclusive > min)) return min;
  float v = min + (maxInclusive - min) * Value();
  return v > maxInclusive ? maxInclusive : v;
}

uint64_t RandomStream::Fingerprint() const {
  const uint64_t hi = static_cast<uint64_t>(s_[0]) << 32 | s_[1], lo = static_cast<uint64_t>(s_[2]) << 32 | s_[3];
  // Scrambling one half keeps equal halves from cancelling to zero in the xor.
  return hi ^ SplitMix64Of(lo);
}

namespace Random {
void Seed(uint32_t seed) { Global().Seed(seed); }
int Range(int min, int maxExclusive) { return Global().Range(min, maxExclusive); }
float Range(float min, float maxInclusive) { return Global().Range(min, maxInclusive); }
float value() { return Global().Value(); }
uint32_t NextSeed() { return Global().NextU32(); }
uint64_t Fingerprint() { return Global().Fingerprint(); }
}  // namespace Random

}  // namespace eng
