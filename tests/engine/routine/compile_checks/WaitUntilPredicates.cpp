// Compiled by CTest, not linked into hc_tests. Without HC_UNSAFE_PREDICATE it
// must compile: every form a routine may use. With it, WaitUntil must refuse
// the by-value capture of a class type that GCC 12 miscompiles in co_await.
#include <memory>
#include <string>

#include "engine/routine/Routine.h"

namespace {

struct Owner {
  bool ready = false;

  eng::Routine Waits(std::shared_ptr<bool> flag, std::string name, int* counter, int target) {
    co_await eng::WaitUntil([&] { return *flag && !name.empty(); });
    co_await eng::WaitUntil([this] { return ready; });
    co_await eng::WaitUntil([counter, target] { return *counter >= target; });
    auto named = [flag, name] { return *flag && !name.empty(); };
    co_await eng::WaitUntil(named);
#ifdef HC_UNSAFE_PREDICATE
    co_await eng::WaitUntil([flag] { return *flag; });
#endif
  }
};

}  // namespace

int main() {
  Owner o;
  int n = 0;
  eng::Routine r = o.Waits(std::make_shared<bool>(true), "x", &n, 0);
  return r ? 0 : 1;
}
