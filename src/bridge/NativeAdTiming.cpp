/*
 * Keeps one process-wide function that says what cards wait for; Reason asks it afresh on each
 * call and caches nothing.
 */
#include "bridge/NativeAdTiming.h"

namespace hc {
namespace {
NativeAdTiming::WaitReason& Installed() {
  static NativeAdTiming::WaitReason reason;
  return reason;
}
}  // namespace

NativeAdTiming::WaitReason NativeAdTiming::Install(WaitReason reason) {
  WaitReason previous = std::move(Installed());
  Installed() = std::move(reason);
  return previous;
}

std::string NativeAdTiming::Reason() { return Installed() ? Installed()() : std::string(); }

}  // namespace hc
