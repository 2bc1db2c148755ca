#pragma once
// SettingPanel: music and sound switches, the support e-mail line, the
// privacy policy (the in-game text view; the host's page when the run has no
// view) and the exit and logout entries. The switch buttons come in pairs: the "open" one
// shows while the switch is on (press to switch off), the "close" one while
// it is off. They play no click sound; the other buttons do.
#include "shell/BasePanel.h"

namespace eng {
class Text;
}

namespace hc {

class ChannelObj;

class SettingPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "SettingPanel";

  eng::Ref<eng::Button> closeBtn, exitBtn, logoutBtn;
  eng::Ref<eng::Button> privacyBtn;
  eng::Ref<eng::Button> musicOpenBtn, musicCloseBtn;
  eng::Ref<eng::Button> soundOpenBtn, soundCloseBtn;
  eng::Ref<eng::Text> email;
  /// The rows that hold each switch with its label; hidden with the switches.
  std::vector<eng::Ref<eng::SceneObject>> switchRows;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  void MusicOff();
  void MusicOn();
  void SoundOff();
  void SoundOn();
  /// Shows the switch buttons as the profile has them (BrawnManager::SwitchOn).
  void RefreshSwitches();
  /// The channel configuration's part of the panel.
  void ApplyChannel(const ChannelObj& c);

  static void Reflect(eng::TypeBuilder<SettingPanel>& t);

 private:
  bool switchesHidden_ = false;  // the channel hides the switches for good
};

}  // namespace hc
