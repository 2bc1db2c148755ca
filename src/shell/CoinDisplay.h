#pragma once
// CoinDisplay: a panel that shows the coin balance (the shops). Whoever
// changes the coins refreshes every registered one (RefreshCoinDisplays).
namespace hc {

class CoinDisplay {
 public:
  virtual ~CoinDisplay() = default;
  /// The coin text <- the profile's coins.
  virtual void ChangeCoins() = 0;
};

/// ChangeCoins of the main menu and of every registered CoinDisplay panel
/// (none is made for it).
void RefreshCoinDisplays();

}  // namespace hc
