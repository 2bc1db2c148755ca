/*
 * Runs the settings panel: its switch buttons write the music and sound values into BrawnManager
 * and swap the visible button of their pair. Init asks the host for the channel information and
 * binds the buttons; the answer goes to ApplyChannel, which fills in the mail line and can hide
 * the switches. RefreshSwitches reads the profile on each ShowPanel, so a value changed elsewhere
 * appears at the next opening.
 */
#include "shell/SettingPanel.h"

#include "audio/BKMusic.h"
#include "bridge/AdShow.h"
#include "bridge/ClientIdeSystem.h"
#include "bridge/JPPDetails.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "profile/BrawnManager.h"
#include "shell/ExitPanel.h"
#include "shell/LogoutPanel.h"
#include "shell/UIManager.h"

namespace hc {
namespace {

// An empty reference is skipped, so a button that was not set needs no check by the callers.
void ShowButton(const eng::Ref<eng::Button>& b, bool shown) {
  if (auto* button = b.get()) button->gameObject()->SetActive(shown);
}

}  // namespace

void SettingPanel::Init() {
  // The lambda uses this panel, so the panel goes along as the callback's owner, unlike the reward
  // callback in RewardedVideo.cpp, which has none.
  ClientIdeSystem::Control("onChannelInfo",
                           ClientIdeSystem::ChannelCallback(this, [this](const ChannelObj& c) { ApplyChannel(c); }));
  Bind(closeBtn, "closeBtn", [] {
    UIManager::instance().HidePanel<SettingPanel>();
    ClickSound();
  });
  Bind(exitBtn, "exitBtn", [] {
    if (auto* exit = UIManager::instance().GetPanel<ExitPanel>()) exit->ShowPanel();
    ClickSound();
  });
  Bind(logoutBtn, "logoutBtn", [] {
    UIManager::instance().ShowPanel<LogoutPanel>();
    ClickSound();
  });
  Bind(privacyBtn, "privacyBtn", [] {
    if (JPPDetails* view = JPPDetails::Current())
      view->show();
    else
      AdShow::AdYscl();
    ClickSound();
  });
  Bind(musicOpenBtn, "musicOpenBtn", [this] { MusicOff(); });
  Bind(musicCloseBtn, "musicCloseBtn", [this] { MusicOn(); });
  Bind(soundOpenBtn, "soundOpenBtn", [this] { SoundOff(); });
  Bind(soundCloseBtn, "soundCloseBtn", [this] { SoundOn(); });
}

void SettingPanel::ApplyChannel(const ChannelObj& c) {
  ShowButton(logoutBtn, c.showLogout());
  if (auto* e = email.get()) {
    e->gameObject()->SetActive(c.showMail());
    e->text = AdShow::AdFanYi("客服邮箱:", "Email:") + c.mail();
  }
  Channel ch = c.initChannel();
  // Hiding the buttons once is not enough: RefreshSwitches runs on each ShowPanel and would bring
  // one of each pair back, so the flag makes it return early.
  if (ch == Channel::oppo || ch == Channel::oppo_rpk || ch == Channel::oppo_o_rpk) {
    switchesHidden_ = true;
    ShowButton(musicOpenBtn, false);
    ShowButton(musicCloseBtn, false);
    ShowButton(soundOpenBtn, false);
    ShowButton(soundCloseBtn, false);
    // Labels with nothing beside them would read as broken switches.
    for (auto& row : switchRows)
      if (auto* r = row.get()) r->SetActive(false);
  }
}

void SettingPanel::RefreshSwitches() {
  if (switchesHidden_) return;
  BrawnManager& profile = BrawnManager::instance();
  // The audio manager's rule, so what the panel shows is what plays.
  bool music = profile.MusicOn();
  // One button of each pair is shown: with music on and sound off, that is musicOpenBtn and
  // soundCloseBtn.
  ShowButton(musicOpenBtn, music);
  ShowButton(musicCloseBtn, !music);
  bool sound = profile.SoundOn();
  ShowButton(soundOpenBtn, sound);
  ShowButton(soundCloseBtn, !sound);
}

void SettingPanel::ShowPanel() {
  BasePanel::ShowPanel();
  RefreshSwitches();
  AdShow::AdWin();
}

// AdHome follows the base call directly and does not wait for cellBack.
void SettingPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

// The profile is written first, so a later RefreshSwitches agrees with the buttons set here. That
// holds even when there is no BKMusic instance to stop.
void SettingPanel::MusicOff() {
  BrawnManager::instance().MusicValue(0);
  ShowButton(musicOpenBtn, false);
  ShowButton(musicCloseBtn, true);
  if (auto* music = BKMusic::instance()) music->StopMusic("Sounds/BGM");
}

void SettingPanel::MusicOn() {
  BrawnManager::instance().MusicValue(1);
  ShowButton(musicOpenBtn, true);
  ShowButton(musicCloseBtn, false);
  if (auto* music = BKMusic::instance()) music->PlayMusic("Sounds/BGM");
}

// Unlike music, no track is stopped here; only the stored value and the buttons change.
void SettingPanel::SoundOff() {
  BrawnManager::instance().SoundValue(0);
  ShowButton(soundOpenBtn, false);
  ShowButton(soundCloseBtn, true);
}

void SettingPanel::SoundOn() {
  BrawnManager::instance().SoundValue(1);
  ShowButton(soundOpenBtn, true);
  ShowButton(soundCloseBtn, false);
}

// switchesHidden_ is left out because ApplyChannel sets it at run time.
void SettingPanel::Reflect(eng::TypeBuilder<SettingPanel>& t) {
  t.Inherit<BasePanel>()
      .Field("closeBtn", &SettingPanel::closeBtn)
      .Field("exitBtn", &SettingPanel::exitBtn)
      .Field("logoutBtn", &SettingPanel::logoutBtn)
      .Field("musicOpenBtn", &SettingPanel::musicOpenBtn)
      .Field("musicCloseBtn", &SettingPanel::musicCloseBtn)
      .Field("soundOpenBtn", &SettingPanel::soundOpenBtn)
      .Field("soundCloseBtn", &SettingPanel::soundCloseBtn)
      .Field("email", &SettingPanel::email)
      .Field("privacyBtn", &SettingPanel::privacyBtn)
      .Field("switchRows", &SettingPanel::switchRows);
}

}  // namespace hc
