/*
 * Holds one Options copy for the process; until it is set, readers see defaults.
 */
#include "app/CommandLine.h"

namespace hc {
namespace {
Options& Current() {
  static Options options;
  return options;
}
}  // namespace

const Options& CurrentOptions() { return Current(); }
void SetCurrentOptions(const Options& options) { Current() = options; }

}  // namespace hc
