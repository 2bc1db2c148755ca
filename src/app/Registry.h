#pragma once
// The list of every module's component registration function. Modules add a
// line HC_REGISTER(ns::RegisterXxxComponents) to RegistryList.inc and declare
// the function in RegistryDecls.inc.
#include <vector>

#include "app/RegistryDecls.inc"

namespace hc {
std::vector<void (*)()>& ComponentRegistrations();
}
