#pragma once
// RunConditions: what else makes a recorded run repeatable: the seed of the
// engine's random numbers, the profile's clock (its start time, then the
// engine's clock), the local time zone's offset and the locale old dates are
// read in. Applied for the time a
// recording or replay runs; everything goes back when it ends.
#include <cstdint>
#include <optional>
#include <string>

namespace hc {

struct RunConditions {
  uint32_t seed = 1;
  int64_t clockMicros = 0;  // the profile's clock at the start, microseconds since 1970 UTC
  int utcOffset = 0;        // seconds east of UTC
  std::string dateLocale;   // the locale old sign-in dates are read with ("" reads as month/day/year)

  /// A fresh run: a random seed, the wall clock, the local offset and the locale now.
  static RunConditions Now();
};

class PinnedConditions {
 public:
  /// Seeds the random numbers, runs the profile's clock from the start time on
  /// the engine's clock, fixes the local offset and date locale and makes loads land on the frame after they were asked for.
  explicit PinnedConditions(const RunConditions& c);
  ~PinnedConditions();
  PinnedConditions(const PinnedConditions&) = delete;
  PinnedConditions& operator=(const PinnedConditions&) = delete;

 private:
  std::optional<std::string> previousTz_;
};

}  // namespace hc
