#pragma once
// MainPanel: the home screen of the menu scene. It shows coins and stamina
// (with the countdown to the next brawn), runs the stamina refill every frame
// while it is on screen, writes the first-run profile defaults, adapts its
// buttons to the channel configuration and opens every other menu screen.
#include <chrono>
#include <vector>

#include "shell/BasePanel.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace hc {

class ChannelObj;

class MainPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "MainPanel";
  static constexpr int kPictureIndex = 3;

  eng::Ref<eng::Text> coins, brawns, brawnsTime;
  eng::Ref<eng::Button> playBtn, privacyBtn, moveBtn, settingBtn, coinsBtn, brawnBtn;
  eng::Ref<eng::Button> signBtn, shopBtn, turnBtn, packBtn;
  eng::Ref<eng::Image> bgImg;
  std::chrono::duration<double> timeSpan{0};
  std::vector<eng::Ref<eng::SceneObject>> sceneEntrance;

  void Init() override;
  /// Activates without the base animation and asks for the host's background picture.
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void ChangeCoins();
  void ChangeBrawn();
  /// ChangeBrawn and ChangeCoins of the menu when one is registered (reward
  /// panels call this; it never makes a menu).
  static void RefreshShown();
  /// An entry point's button (scene data): opens the panel class `name`.
  void ShowEntrancePanel(const std::string& name);
  /// The stamina refill step with its countdown display.
  void GetBrawn();
  void Update() override;

  /// An entry point that leaves the menu for another scene (the ambulance ride):
  /// the scene loads at the end of the frame; an unknown name is logged and nothing changes.
  void ShowEntranceScene(const std::string& scene);

  void ApplyButtons(const ChannelObj& c);
  void ApplyEntrances(const ChannelObj& c);

  static void Reflect(eng::TypeBuilder<MainPanel>& t);

 private:
  void RequestEntrances();
};

}  // namespace hc
