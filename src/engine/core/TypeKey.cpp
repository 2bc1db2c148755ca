/*
 * Hands out process-wide type keys from one atomic counter that starts at 1, and remembers the key
 * of each run-time type under a mutex.
 */
#include "engine/core/TypeKey.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace eng::detail {

TypeKey NewTypeKey() {
  static std::atomic<TypeKey> next{1};
  return next++;
}

TypeKey TypeKeyOfRtti(std::type_index type) {
  static std::mutex lock;
  static std::unordered_map<std::type_index, TypeKey> keys;
  std::lock_guard<std::mutex> guard(lock);
  auto [it, added] = keys.try_emplace(type, 0);
  if (added) it->second = NewTypeKey();
  return it->second;
}

}  // namespace eng::detail
