#pragma once
// SlotList: the enabled instances of one component type, unordered, added
// and removed in constant time. Each instance keeps its index in the list
// (the member `Slot`), so removal swaps the last one into its place.
#include <cstddef>
#include <vector>

namespace eng {

constexpr size_t kNoSlot = static_cast<size_t>(-1);

template <class T, size_t T::*Slot>
class SlotList {
 public:
  const std::vector<T*>& items() const { return items_; }
  /// Adds `t` unless it is listed already.
  void Add(T* t) {
    if (t->*Slot != kNoSlot) return;
    t->*Slot = items_.size();
    items_.push_back(t);
  }
  /// Removes `t` when it is listed.
  void Remove(T* t) {
    const size_t s = t->*Slot;
    if (s == kNoSlot) return;
    items_[s] = items_.back();
    items_[s]->*Slot = s;
    items_.pop_back();
    t->*Slot = kNoSlot;
  }

 private:
  std::vector<T*> items_;
};

}  // namespace eng
