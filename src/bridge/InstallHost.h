#pragma once
// Installs the host bridge with the host the app chose (the host receiver
// comes with the run's managers, app/RunManagers.cpp).
#include <string>

namespace eng {
class Engine;
}  // namespace eng

namespace hc {

/// Which host answers the game's calls, and the files it reads.
struct HostSettings {
  std::string kind = "desktop";  // "desktop" or "scripted"
  std::string script;            // scripted: the answers; empty: every request succeeds
  std::string config;            // desktop: the channel configuration; empty: the defaults
};

void InstallHost(eng::Engine& engine, const HostSettings& settings);
/// Registers the bridge's component types.
void RegisterBridgeComponents();

}  // namespace hc
