#pragma once
// RewardPrize: one prize of the reward panels (coins or brawns) and the
// reward notice that shows it. Kinds are the reward notice's: 1 coins, 2 brawns.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace hc {

struct RewardPrize {
  static constexpr int kCoins = 1;
  static constexpr int kBrawns = 2;

  int kind = kCoins;
  int32_t amount = 0;

  /// "奖励100金币" or "奖励1体力".
  std::string LogLine() const;
  /// Adds the prize to the profile (saved at once).
  void Grant() const;
  /// Opens the reward notice with the prize; collecting it runs `collected`
  /// (if any), then refreshes the main menu's stamina and coin displays.
  void ShowNotice(std::function<void()> collected = {}) const;
  /// The same after `seconds` of real time, so the win (a stamp, a popping
  /// box, the wheel at rest) is seen first. When `shownOver` is gone by then,
  /// no notice opens and the menu's figures are refreshed at once.
  void ShowNoticeAfter(float seconds, eng::Ref<eng::Object> shownOver, std::function<void()> collected = {}) const;
};

}  // namespace hc
