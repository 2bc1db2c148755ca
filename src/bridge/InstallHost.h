#pragma once
// Installs the host bridge with the host the command line picks (the host
// receiver comes with the run's managers, app/RunManagers.cpp).
namespace eng {
class Engine;
class SdlPlatform;
}  // namespace eng

namespace hc {

struct Options;

/// "desktop" or "scripted": the --host flag, else scripted when headless.
const char* ChosenHost(const Options& options);
void InstallHost(eng::Engine& engine, eng::SdlPlatform& platform);
/// Registers the bridge's component types.
void RegisterBridgeComponents();

}  // namespace hc
