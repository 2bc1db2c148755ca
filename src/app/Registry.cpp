#include "app/GameRunner.h"
#include "app/Registry.h"

namespace hc {

void RegisterAllComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  for (auto& fn : ComponentRegistrations()) fn();
}

std::vector<void (*)()>& ComponentRegistrations() {
  // Each module appends its registration function here (see Registry.h).
  static std::vector<void (*)()> list = {
#define HC_REGISTER(fn) &fn,
#include "app/RegistryList.inc"
#undef HC_REGISTER
      nullptr};
  std::erase(list, nullptr);
  return list;
}

}  // namespace hc
