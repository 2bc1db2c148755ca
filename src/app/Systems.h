#pragma once
// Engine systems that the running game installs, in order. Modules add a line
// HC_INSTALL(ns::InstallXxx) to SystemList.inc and declare the function
// (void InstallXxx(eng::Engine&, eng::SdlPlatform&)) in SystemDecls.inc.
namespace eng {
class Engine;
class SdlPlatform;
}  // namespace eng

#include "app/SystemDecls.inc"

namespace hc {
/// Installs every engine system on a booted platform.
void InstallAllSystems(eng::Engine& engine, eng::SdlPlatform& platform);
}
