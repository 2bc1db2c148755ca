/*
 * Keeps the process's one TimeState, built on first use, and changes its time scale only to 0 or
 * more.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"

namespace eng::Time {

TimeState& State() {
  static TimeState state;
  return state;
}

void SetTimeScale(float scale) {
  if (!(scale >= 0)) {  // also rejects NaN
    Log::Warning("timeScale ", scale, " ignored: it must be 0 or more");
    return;
  }
  State().timeScale = scale;
}

}  // namespace eng::Time
