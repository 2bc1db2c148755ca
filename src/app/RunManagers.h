#pragma once
// The run's persistent managers (host receiver, language manager, audio
// manager): a first scene without one gets it from its prefab.
#include <string>
#include <vector>

namespace hc {

/// --validate-data's check that every run gets each manager: its prefab gives
/// one, or else each scene a run may start in (any of the build list) holds its
/// own. One line per scene that would go without.
std::vector<std::string> ValidateRunManagers();

}  // namespace hc
