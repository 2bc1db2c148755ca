#pragma once
// DesktopHost: the minimal real host for desktop runs. A rewarded video is a
// simulated one: a full-screen overlay with a countdown and a close button
// (watched to the end -> callMsg, closed early -> callFail); alerts are short
// toasts at the bottom of the screen; the channel configuration is the
// default or the JSON of --host-config; shortcuts and vibration are logged.
// The --host-config file may also hold a sample native ad ("nativeAd") and a
// sample icon ad ("iconAd"), each a native ad message: the host then makes the
// ad canvas when the game is ready and answers the game's ad moments with them.
// The privacy policy page is the game's own text in a scrolling page over the
// game. Operate events (the lucky bags) come from the configuration's
// "operateEvents" entry at their times, and in debug builds from F7 ("Random
// props") and F8 ("Lucky bag rain").
// A shared screenshot is kept in the user's pictures folder (see
// SharedPicture.h), and a toast says where.
#include <string>
#include <vector>

#include "engine/platform/Host.h"

namespace eng {
class RectTransform;
class SceneObject;
class Text;
}  // namespace eng

namespace hc {

class DesktopHost : public eng::NativeHost {
 public:
  static constexpr float kVideoSeconds = 5;
  static constexpr float kToastSeconds = 2;

  /// Native ad messages the host hands out ("" = none).
  struct SampleAds {
    std::string nativeAd;  // callNaviteData, on every "ADShowNative" moment
    std::string iconAd;    // callIconNaviteData, on every "showIconNavtive" request
  };
  /// An operate event the configuration schedules.
  struct OperateEvent {
    float afterSeconds = 0;  // real time from the host's start
    std::string type;        // "Random props" or "Lucky bag rain"
  };

  /// `channelPayload`: what a channel request is answered with ("" = the
  /// defaults); `operate`: the events to send (from "operateEvents").
  explicit DesktopHost(std::string channelPayload = {}, SampleAds samples = {}, std::vector<OperateEvent> operate = {});
  ~DesktopHost() override;
  /// Largest configuration file read (the host's channel payloads are capped alike).
  static constexpr size_t kMaxConfigBytes = 64 * 1024;
  /// Reads and checks a --host-config file (a JSON object in a regular file of at
  /// most kMaxConfigBytes); "" when good, else the reason. The sample ads and
  /// the operate events ("operateEvents") are taken out of the channel configuration.
  static std::string CheckConfigFile(const std::string& file, std::string* payload = nullptr,
                                     SampleAds* samples = nullptr, std::vector<OperateEvent>* operate = nullptr);
  /// Reads "operateEvents": [{"afterSeconds": 30, "type": "Random props"}, ...]; "" when good, else the reason.
  static std::string ReadOperateEvents(const std::string& json, std::vector<OperateEvent>& out);

  const char* name() const override { return "desktop"; }
  eng::HostResult Call(const std::string& operation, const std::string& argument) override;
  /// Counts the video and the toast down on real time; reads the close tap.
  void Update() override;

  bool videoPlaying() const { return playing_; }
  float videoRemaining() const { return videoLeft_; }
  /// The close button's action: ends the video early.
  void CloseVideo();
  /// The overlay's close button object (null while no video plays).
  eng::SceneObject* closeButton() const;
  bool toastVisible() const;
  std::string toastText() const;
  /// The privacy policy page ("YinSiZhengCe"): open, and its close button.
  bool policyShown() const;
  eng::SceneObject* policyCloseButton() const;
  void ClosePolicy();
  /// Where the last shared picture was kept ("" when none was, or it failed).
  const std::string& lastSharedPicture() const { return lastShared_; }

 private:
  void StartVideo(const std::string& tag);
  void EndVideo(bool watched);
  void ShowToast(const std::string& text);
  void ShowPolicy();
  void SendOperate(const std::string& type);
  void KeepSharedScreenshot(const std::string& path);
  std::string channelPayload_;
  SampleAds samples_;
  std::vector<OperateEvent> operate_;
  float clock_ = 0;
  std::string lastShared_;
  bool playing_ = false;
  float videoLeft_ = 0;
  float toastLeft_ = 0;
  int shownSeconds_ = -1;
  eng::Ref<eng::SceneObject> overlay_;
  eng::Ref<eng::SceneObject> close_;
  eng::Ref<eng::Text> countdown_;
  eng::Ref<eng::SceneObject> toast_;
  eng::Ref<eng::Text> toastLabel_;
  eng::Ref<eng::SceneObject> policy_;
  eng::Ref<eng::SceneObject> policyClose_;
};

}  // namespace hc
