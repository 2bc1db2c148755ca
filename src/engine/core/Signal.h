#pragma once
// Signal: a list of callbacks. A subscription made with an owner is skipped
// and dropped once the owner is gone, so it dies with its owner.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

template <class... Args>
class Signal {
 public:
  using Fn = std::function<void(Args...)>;
  int Connect(Fn fn) { return Add(std::move(fn), {}, false); }
  int Connect(const Object* owner, Fn fn) { return Add(std::move(fn), owner->token(), true); }
  void Disconnect(int id) {
    for (auto& s : slots_)
      if (s.id == id) s.fn = nullptr;
  }
  void Emit(Args... args) {
    // Copy: callbacks may connect or disconnect while the signal runs.
    auto slots = slots_;
    for (auto& s : slots) {
      if (!s.fn) continue;
      if (s.owned && s.owner.expired()) continue;
      if (!StillConnected(s.id)) continue;
      s.fn(args...);
    }
    std::erase_if(slots_, [](const Slot& s) { return !s.fn || (s.owned && s.owner.expired()); });
  }
  void Clear() { slots_.clear(); }
  size_t size() const { return slots_.size(); }

 private:
  struct Slot {
    int id;
    Fn fn;
    std::weak_ptr<char> owner;
    bool owned;
  };
  int Add(Fn fn, std::weak_ptr<char> owner, bool owned) {
    slots_.push_back({next_, std::move(fn), std::move(owner), owned});
    return next_++;
  }
  bool StillConnected(int id) const {
    for (auto& s : slots_)
      if (s.id == id) return static_cast<bool>(s.fn);
    return false;
  }
  std::vector<Slot> slots_;
  int next_ = 1;
};

}  // namespace eng
