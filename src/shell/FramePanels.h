#pragma once
// The reward and shop panels' frames: a window with a title and a close
// button, opened from the menu and closed through the framework. The reward
// features and shops fill their own classes later; each keeps its name (the
// registry key and its resource "UI/" + name).
#include "shell/BasePanel.h"

namespace eng {
class Text;
}

namespace hc {

/// The ad moments a frame reports when it opens and when it closes.
enum class FrameMoment { None, AdCom, AdInGame, AdHome };

class FramePanel : public BasePanel {
 public:
  eng::Ref<eng::Button> closeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  static void Reflect(eng::TypeBuilder<FramePanel>& t);

  /// The moments of this frame (menu panels: AdCom when shown, AdHome when hidden).
  virtual FrameMoment OpenMoment() const { return FrameMoment::AdCom; }
  virtual FrameMoment CloseMoment() const { return FrameMoment::AdHome; }

 protected:
  /// Closes this panel through the framework.
  virtual void Close() = 0;
};

// Each frame with the moments its feature names: the wheel, nine-grid and
// lucky draw open as game-like screens; the nine-grid closes without one, and
// the lucky-bag events report none at all.
#define HC_FRAME_PANEL(Name, Open, Closed)                                                        \
  class Name : public FramePanel {                                                                \
   public:                                                                                        \
    static constexpr const char* kPanelName = #Name;                                              \
    static void Reflect(eng::TypeBuilder<Name>& t);                                               \
    FrameMoment OpenMoment() const override { return FrameMoment::Open; }                         \
    FrameMoment CloseMoment() const override { return FrameMoment::Closed; }                      \
                                                                                                  \
   protected:                                                                                     \
    void Close() override;                                                                        \
  };

HC_FRAME_PANEL(DrawPanel, AdInGame, AdHome)
HC_FRAME_PANEL(GaragePanel, AdCom, AdHome)
HC_FRAME_PANEL(GunShopPanel, AdCom, AdHome)
HC_FRAME_PANEL(SkinShopPanel, AdCom, AdHome)
HC_FRAME_PANEL(UnlockSkinShopPanel, AdCom, AdHome)

#undef HC_FRAME_PANEL

/// ShopPanel: the item shop's frame, with the coin balance the coin panel refreshes.
class ShopPanel : public FramePanel {
 public:
  static constexpr const char* kPanelName = "ShopPanel";
  eng::Ref<eng::Text> coinsText;

  void Init() override;
  void ChangeCoins();
  static void Reflect(eng::TypeBuilder<ShopPanel>& t);

 protected:
  void Close() override;
};

}  // namespace hc
