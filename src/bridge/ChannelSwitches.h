#pragma once
// Shared by the channel-driven switches: every answer updates all components
// of the asking kind in the loaded scenes, hidden ones included.
#include "engine/core/Engine.h"

namespace hc {

template <class T, class Fn>
void ForEachOfKind(Fn&& fn) {
  if (eng::Engine* e = eng::Engine::Current())
    for (T* c : e->FindObjectsOfType<T>(true)) fn(*c);
}

}  // namespace hc
