#include "app/Systems.h"

namespace hc {

void InstallAllSystems(eng::Engine& engine, eng::SdlPlatform& platform) {
  using Install = void (*)(eng::Engine&, eng::SdlPlatform&);
  static const Install list[] = {
#define HC_INSTALL(fn) &fn,
#include "app/SystemList.inc"
#undef HC_INSTALL
      nullptr};
  for (Install fn : list)
    if (fn) fn(engine, platform);
}

}  // namespace hc
