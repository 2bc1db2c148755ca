#pragma once
// DesktopHost: the minimal real host for desktop runs. A rewarded video is a
// simulated one: a full-screen overlay with a countdown and a close button
// (watched to the end -> callMsg, closed early -> callFail); alerts are short
// toasts at the bottom of the screen; the channel configuration is the
// default or the JSON of --host-config; shortcuts and vibration are logged.
// The --host-config file may also hold a sample native ad ("nativeAd") and a
// sample icon ad ("iconAd"), each a native ad message: the host then makes the
// ad canvas when the game is ready and answers the game's ad moments with them.
#include <string>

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

  /// `channelPayload`: what a channel request is answered with ("" = the defaults).
  explicit DesktopHost(std::string channelPayload = {}, SampleAds samples = {});
  ~DesktopHost() override;
  /// Largest configuration file read (the host's channel payloads are capped alike).
  static constexpr size_t kMaxConfigBytes = 64 * 1024;
  /// Reads and checks a --host-config file (a JSON object in a regular file of at
  /// most kMaxConfigBytes); "" when good, else the reason. The sample ads are
  /// taken out of the channel configuration.
  static std::string CheckConfigFile(const std::string& file, std::string* payload = nullptr,
                                     SampleAds* samples = nullptr);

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

 private:
  void StartVideo(const std::string& tag);
  void EndVideo(bool watched);
  void ShowToast(const std::string& text);
  std::string channelPayload_;
  SampleAds samples_;
  bool playing_ = false;
  float videoLeft_ = 0;
  float toastLeft_ = 0;
  int shownSeconds_ = -1;
  eng::Ref<eng::SceneObject> overlay_;
  eng::Ref<eng::SceneObject> close_;
  eng::Ref<eng::Text> countdown_;
  eng::Ref<eng::SceneObject> toast_;
  eng::Ref<eng::Text> toastLabel_;
};

}  // namespace hc
