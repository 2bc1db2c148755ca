/*
 * Adds the script's due events after the live ones; `<=` also hands out events whose frame passed
 * without a poll, so none blocks those behind it.
 */
#include "app/ScriptInput.h"

#include "engine/core/Time.h"

namespace hc {

ScriptInputSource::ScriptInputSource(std::vector<rec::Line> events, std::unique_ptr<eng::InputSource> base)
    : events_(std::move(events)), base_(std::move(base)) {}

void ScriptInputSource::Poll(std::vector<eng::InputEvent>& out) {
  if (base_) base_->Poll(out);
  long long frame = eng::Time::frameCount();
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) out.push_back(events_[next_].input);
}

}  // namespace hc
