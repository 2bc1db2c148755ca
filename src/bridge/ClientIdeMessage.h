#pragma once
// ClientIdeMessage: the one component the native host talks back to. It
// holds the pending-answer slots written by ClientIdeSystem, turns each host
// message into a call of the waiting callback, stores the channel
// configuration and fits canvases and the camera to the screen after every
// scene load. One receiver per run; later copies destroy themselves.
//
// Messages that drive views of their own (native ads, the ad mask, operate
// events, the privacy gate) are raised as signals: a view connects with
// itself as owner and sets `handled`; an unhandled one is logged.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bridge/ChannelConfig.h"
#include "bridge/ChannelObj.h"
#include "bridge/HostCallback.h"
#include "bridge/NativeAdData.h"
#include "bridge/PictureMessage.h"
#include "bridge/RpkADInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace eng {
template <class T> class TypeBuilder;
class Scene;
}  // namespace eng

namespace hc {

/// A callback waiting for its answer; the id lets a failed call take back exactly its own.
template <class... Args>
struct Parked {
  unsigned long long id = 0;
  HostCallback<Args...> fn;
};

class ClientIdeMessage : public eng::Component {
 public:
  /// The receiver of the run (null before the first one is created).
  static eng::Ref<ClientIdeMessage> Instance;
  /// The main camera's orthographic size of the current scene as designed.
  static float OldorthographicSize;

  // --- pending-answer slots
  std::optional<Parked<bool>> Action;            // rewarded video: single
  std::deque<Parked<Picture>> ActionIMG;         // first in, first out
  std::deque<Parked<const ChannelObj&>> ActionCh;
  std::deque<Parked<const RpkADInfo&>> ActionRpkAd;
  std::deque<Parked<bool>> ActionBool;
  std::optional<Parked<const std::string&>> ActionString;  // privacy text: single

  /// The stored channel configuration.
  ChannelConfig stored;
  /// The last ad-unit configuration read (callRpkAdInfo).
  RpkADInfo rpkAdInfo;

  // --- scene data
  /// The object name the host addresses its answers to.
  std::string receiverName = "ClientIdeMessage";
  /// The design resolution of the canvases.
  int32_t width = 1280;
  int32_t height = 720;

  // --- parking (ClientIdeSystem)
  unsigned long long ParkVideo(HostCallback<bool> cb);
  unsigned long long ParkBool(HostCallback<bool> cb);
  unsigned long long ParkChannel(HostCallback<const ChannelObj&> cb);
  unsigned long long ParkPicture(HostCallback<Picture> cb);
  unsigned long long ParkString(HostCallback<const std::string&> cb);
  unsigned long long ParkRpkAd(HostCallback<const RpkADInfo&> cb);
  /// Takes back the callback parked under `id` after its host call failed; a
  /// video callback is answered with false.
  void Unpark(unsigned long long id);

  // --- host messages
  void callMsg(const std::string& text);
  void callFail(const std::string& text);
  void callChannel(const std::string& payload);
  void callImgArr(const std::string& payload);
  void callBool(const std::string& payload);
  void callYSVal(const std::string& text);
  void callRpkAdInfo(const std::string& payload);
  void callNaviteData(const std::string& payload);
  void hideNavite(const std::string& payload);
  void callIconNaviteData(const std::string& payload);
  void hideIconNavite(const std::string& payload);
  void IconSetActive(const std::string& payload);
  void ADDetailsShow(const std::string& payload);
  void abMask(const std::string& payload);
  void callAcceptOperate(const std::string& type);
  void SetAutoVideoAd(const std::string& seconds);
  void callSHowPP(const std::string& payload);
  void OpenPrivacyPolicy(const std::string& payload);
  void AdjustCanvasScalers(const std::string& payload);
  void AgentVivoAd(const std::string& payload);
  /// The scalers' half of the fit, for the screen's size: a canvas made after
  /// the scene's fit (the persistent panel canvas) gets the scene's match.
  void FitCanvasScalers();

  // --- hooks for the views of the native ads, the privacy gate and the operate events
  static inline eng::Signal<const ZkLNaviteAdData&, bool&> onNativeAd;      // callNaviteData
  static inline eng::Signal<bool&> onHideNative;                            // hideNavite
  static inline eng::Signal<const ZkLNaviteAdData&, bool&> onIconNativeAd;  // callIconNaviteData
  static inline eng::Signal<bool&> onHideIconNative;                        // hideIconNavite
  static inline eng::Signal<bool, bool&> onIconSetActive;                   // IconSetActive
  static inline eng::Signal<bool&> onAdMask;                                // abMask
  static inline eng::Signal<const std::string&, bool&> onAcceptOperate;     // callAcceptOperate
  static inline eng::Signal<bool, bool&> onShowPrivacy;                     // callSHowPP (true = "jump")
  static inline eng::Signal<const ChannelConfig&> onChannelStored;          // after every callChannel
  static inline eng::Signal<const RpkADInfo&> onRpkAdInfo;                  // callRpkAdInfo
  /// The built-in pictures that stand in when the host sends none (numbered from 1).
  static inline std::function<std::vector<Picture>()> builtInPictures;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::TypeBuilder<ClientIdeMessage>& t);

 private:
  void OnSceneLoaded(eng::Scene* scene);
  /// Camera (when `camera`) and scalers for a `w` x `h` screen.
  void FitTo(int w, int h, bool camera);
  unsigned long long NextId() { return ++lastId_; }
  unsigned long long lastId_ = 0;
  eng::Ref<eng::SceneObject> adCanvas_;  // made by ADDetailsShow
};

}  // namespace hc
