/*
 * Runs the listed installers in order, then installs the host with the options' settings.
 */
#include "app/Systems.h"

#include "app/CommandLine.h"
#include "bridge/InstallHost.h"

namespace hc {

void InstallAllSystems(eng::Engine& engine, eng::SdlPlatform& platform, const Options& options) {
  using Install = void (*)(eng::Engine&, eng::SdlPlatform&);
  // The closing nullptr keeps the array valid for an empty list, hence the loop's test.
  static const Install list[] = {
#define HC_INSTALL(fn) &fn,
#include "app/SystemList.inc"
#undef HC_INSTALL
      nullptr};
  for (Install fn : list)
    if (fn) fn(engine, platform);
  InstallHost(engine, HostSettings{ChosenHost(options), options.hostScript, options.hostConfig});
}

}  // namespace hc
