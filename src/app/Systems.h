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
struct Options;
/// Installs every engine system on a booted platform, then the host bridge
/// with the host the options choose.
void InstallAllSystems(eng::Engine& engine, eng::SdlPlatform& platform, const Options& options);
}
