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

class FramePanel : public BasePanel {
 public:
  eng::Ref<eng::Button> closeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  static void Reflect(eng::TypeBuilder<FramePanel>& t);

 protected:
  /// The ad moment of opening: most menu panels report AdCom, game-like ones AdInGame.
  virtual void OpenMoment();
  /// Closes this panel through the framework.
  virtual void Close() = 0;
};

#define HC_FRAME_PANEL(Name, InGameMoment)                                            \
  class Name : public FramePanel {                                                    \
   public:                                                                            \
    static constexpr const char* kPanelName = #Name;                                  \
    static void Reflect(eng::TypeBuilder<Name>& t);                                   \
                                                                                      \
   protected:                                                                         \
    void OpenMoment() override;                                                       \
    void Close() override;                                                            \
    static constexpr bool kInGameMoment = InGameMoment;                               \
  };

HC_FRAME_PANEL(DrawPanel, true)
HC_FRAME_PANEL(FDPanel, false)
HC_FRAME_PANEL(FDYPanel, false)
HC_FRAME_PANEL(GaragePanel, false)
HC_FRAME_PANEL(GirdPanel, true)
HC_FRAME_PANEL(GunShopPanel, false)
HC_FRAME_PANEL(SignPanel, false)
HC_FRAME_PANEL(SkinShopPanel, false)
HC_FRAME_PANEL(TurnPanel, true)
HC_FRAME_PANEL(UnlockSkinShopPanel, false)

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
