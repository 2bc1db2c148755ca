#pragma once
// ADCanvasIconInfo: the icon ad view. It shows a small native card anchored to
// any screen edge or corner by the message's icon record, or (icon type 2) a
// mini icon ad of one picture; both have their own close control. Reports go
// to the host with "icon_" in front of the operation. The first one on screen
// takes callIconNaviteData, hideIconNavite and IconSetActive.
#include <string>
#include <vector>

#include "bridge/NativeAdView.h"

namespace hc {

class ADCanvasIconInfo : public NativeAdView {
 public:
  eng::Ref<eng::SceneObject> Icon_NativeAd;
  eng::Ref<eng::SceneObject> Icon_AdImageGroup;
  eng::Ref<eng::Image> Icon_AdImage;
  eng::Ref<eng::SceneObject> Icon_AdTextGroup;
  eng::Ref<eng::SceneObject> Icon_AdSmallGroup;
  eng::Ref<eng::Image> Icon_AdSmallImage;
  eng::Ref<eng::SceneObject> Icon_AdThreeGroup;
  std::vector<eng::Ref<eng::Image>> Icon_AdThreeImages;
  eng::Ref<eng::SceneObject> Icon_AdVideoGroup;
  eng::Ref<eng::Image> Icon_Advideo;
  eng::Ref<eng::SceneObject> Icon_AdCloseBtn;
  eng::Ref<eng::SceneObject> Icon_AdCloseIcon;
  eng::Ref<eng::Text> Icon_AdSourceText;
  eng::Ref<eng::Text> Icon_AdTitle;
  eng::Ref<eng::SceneObject> Icon_NativeGroup;
  eng::Ref<eng::SceneObject> Icon_miniAD;
  eng::Ref<eng::Image> Icon_miniAdImage;
  eng::Ref<eng::SceneObject> Icon_miniAdCloseBtn;
  eng::Ref<eng::SceneObject> Icon_miniAdCloseIcon;

  ADCanvasIconInfo();
  void showNativeAD(const ZkLNaviteAdData& data) override;
  void infoNative() override;
  /// Shows or hides the whole icon group.
  void setIconShow(bool show);
  /// Anchors `rect` to the edge or corner the icon record names, kept on screen.
  static void positionAssay(eng::RectTransform* rect, const ZkLIconAd& icon);

  void Awake() override;
  static void Reflect(eng::TypeBuilder<ADCanvasIconInfo>& t);

 protected:
  eng::SceneObject* cardRoot() const override { return Icon_NativeGroup.get(); }
  eng::SceneObject* videoPicture() const override;

 private:
  NativeAdLayout Layout() const;
  void ShowNothing(const std::string& why);
  eng::Color cardCloseColor_{1, 1, 1, 1};
  eng::Color miniCloseColor_{1, 1, 1, 1};
};

}  // namespace hc
