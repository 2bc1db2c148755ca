#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace eng {

bool SharedLibrary::Open() {
  std::call_once(once_, [this] {
    // Bound in full now, so no lazy binding runs later in the middle of a frame.
    handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      const char* why = dlerror();
      Log::Error("cannot open the library ", soname_, ": ", why ? why : "unknown error");
    }
  });
  return handle_ != nullptr;
}

void* SharedLibrary::Symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

}  // namespace eng
