/*
 * Keeps item ownership and each shop's current choice as integers in Prefs, with coin payments
 * going through BrawnManager.
 */
#include "rewards/ShopItems.h"

#include "engine/storage/Settings.h"
#include "profile/BrawnManager.h"

namespace hc {

int32_t ShopItems::Stored(const std::string& prefix, int32_t id) { return eng::Prefs::GetInt(Key(prefix, id), kNot); }

void ShopItems::Store(const std::string& prefix, int32_t id, int32_t state) {
  eng::Prefs::SetInt(Key(prefix, id), state);
  eng::Prefs::Save();
}

int32_t ShopItems::Current(const std::string& currentKey, int32_t fallback) {
  return eng::Prefs::GetInt(currentKey, fallback);
}

void ShopItems::FirstInUse(const std::string& prefix, const std::string& currentKey) {
  if (Stored(prefix, 0) != kNot) return;
  eng::Prefs::SetInt(Key(prefix, 0), kUsed);
  eng::Prefs::SetInt(currentKey, 0);
  eng::Prefs::Save();
}

void ShopItems::Choose(const std::string& prefix, const std::string& currentKey, int32_t id, int32_t count) {
  // The old choice is demoted before the new one is set, so choosing the item already in use takes
  // it from 2 to 1 and back to 2.
  for (int32_t i = 0; i < count; ++i)
    if (Stored(prefix, i) == kUsed) eng::Prefs::SetInt(Key(prefix, i), kOwned);
  eng::Prefs::SetInt(Key(prefix, id), kUsed);
  eng::Prefs::SetInt(currentKey, id);
  eng::Prefs::Save();
  // Sent after the writes, so listeners that read the choice get the new id.
  changed.Emit();
}

int32_t ShopItems::InUse(const std::string& prefix, const std::string& currentKey, size_t count) {
  const int32_t id = Current(currentKey, 0);
  // With a count of 4, a current id of 4 gives 0, as does a negative id or one stored as 0. Id 1
  // stored as 1 is returned, since being owned is enough.
  if (id <= 0 || static_cast<size_t>(id) >= count || Stored(prefix, id) == kNot) return 0;
  return id;
}

bool ShopItems::Buy(const std::string& prefix, int32_t id, int32_t price) {
  // Payment comes first; a refusal leaves the item's key untouched.
  if (!BrawnManager::instance().SpendCoins(price)) return false;
  Store(prefix, id, kOwned);
  return true;
}

}  // namespace hc
