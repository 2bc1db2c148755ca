#pragma once
// ShopItems: the stored state of shop items. An item's key is its shop's
// prefix followed by the item's id ("TulmoItemSkin3"), holding 0 (not
// owned), 1 (owned) or 2 (owned and in use); a shop's current-item key holds
// the id in use. Every change is saved at once. `changed` tells the looks in
// the game (the doctor's portrait, the clinic room, the sprayer, the parked
// ambulance) that a choice changed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace hc {

class ShopItems {
 public:
  static constexpr int32_t kNot = 0;
  static constexpr int32_t kOwned = 1;
  static constexpr int32_t kUsed = 2;

  /// The current-item key of the gun shop (guns know no in-use state of their own).
  static inline const std::string kCurrentGun = "CurrentBrackwenGun";

  static std::string Key(const std::string& prefix, int32_t id) { return prefix + std::to_string(id); }
  static int32_t Stored(const std::string& prefix, int32_t id);
  static void Store(const std::string& prefix, int32_t id, int32_t state);
  /// The id in use by a current-item key (`fallback` when absent).
  static int32_t Current(const std::string& currentKey, int32_t fallback = 0);
  /// Item 0 is in use from the start: when its stored state is 0 it becomes 2 and the current id 0.
  static void FirstInUse(const std::string& prefix, const std::string& currentKey);
  /// Puts `id` in use: every item of the first `count` stored as 2 becomes 1, `id` becomes 2 and the current id.
  static void Choose(const std::string& prefix, const std::string& currentKey, int32_t id, int32_t count);
  /// A purchase for coins: false (nothing changes) when the coins are too few; else the price is taken and the item owned.
  static bool Buy(const std::string& prefix, int32_t id, int32_t price);

  /// The id in use by a current-item key when that item is owned and one of
  /// the first `count`; 0 (the item every shop starts with) otherwise.
  static int32_t InUse(const std::string& prefix, const std::string& currentKey, size_t count);

  /// The item of a shop's list whose `id` is `id` (null when none is).
  template <class T>
  static T* ById(const std::vector<eng::Ref<T>>& items, int32_t id) {
    for (auto& i : items)
      if (T* item = i.get(); item && item->id == id) return item;
    return nullptr;
  }

  static inline eng::Signal<> changed;
};

}  // namespace hc
