#pragma once
// ADCanvasInfo: the full native ad card. The host hands it an ad as JSON
// (callNaviteData); it lays out the title, source, button text, close control
// and pictures, downloads the pictures, and reports the impression, clicks,
// download taps and the close with the ad's id. It lives on the native ad
// canvas ("Prefabs/AdCanvas") or in a scene; the first one on screen takes
// the host's messages.
#include <string>
#include <vector>

#include "bridge/NativeAdView.h"

namespace hc {

class ADCanvasInfo : public NativeAdView {
 public:
  eng::Ref<eng::SceneObject> NativeAd;
  eng::Ref<eng::SceneObject> AdImageGroup;
  eng::Ref<eng::Image> AdImage;
  eng::Ref<eng::SceneObject> AdTextGroup;
  eng::Ref<eng::SceneObject> AdSmallGroup;
  eng::Ref<eng::Image> AdSmallImage;
  eng::Ref<eng::SceneObject> AdThreeGroup;
  std::vector<eng::Ref<eng::Image>> AdThreeImages;
  eng::Ref<eng::SceneObject> AdVideoGroup;
  eng::Ref<eng::Image> Advideo;
  eng::Ref<eng::SceneObject> AdCloseBtn;
  eng::Ref<eng::SceneObject> AdCloseIcon;
  eng::Ref<eng::SceneObject> AdBtn;
  eng::Ref<eng::Text> AdBtnText;
  eng::Ref<eng::Text> AdSourceText;
  eng::Ref<eng::Text> AdTitle;

  ADCanvasInfo();
  void showNativeAD(const ZkLNaviteAdData& data) override;
  void infoNative() override;

  void Awake() override;
  void Start() override;
  static void Reflect(eng::TypeBuilder<ADCanvasInfo>& t);

 protected:
  eng::SceneObject* cardRoot() const override { return NativeAd.get(); }
  eng::SceneObject* videoPicture() const override;

 private:
  NativeAdLayout Layout() const;
  void HideCard(const char* why);
  eng::Color closeColor_{1, 1, 1, 1};
};

}  // namespace hc
