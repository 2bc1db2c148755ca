/*
 * Fills and opens the full ad card from a host message. Awake connects the show and hide signals;
 * showNativeAD empties the card through infoNative, checks the result code and the list, lets
 * PlanNativeAdLayout choose a group for the item, then fills the texts, places the close control
 * and loads the pictures. The card is opened near the end and the impression is reported after
 * that, so a message that shows nothing ends in HideCard without a report.
 */
#include "bridge/ADCanvasInfo.h"

#include "bridge/ClientIdeMessage.h"
#include "bridge/PhoneCanvas.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace hc {
ADCanvasInfo::ADCanvasInfo() : NativeAdView("ADCanvasInfo", "", false, true) {}

void ADCanvasInfo::Awake() {
  closeColor_ = NativeAdCloseColor(AdCloseBtn.get());
  // The other layouts still need a slot when the resource lists no three-picture images: three
  // images give 3 slots, an empty list gives 1.
  pictures_.SetSlots(std::max<size_t>(1, AdThreeImages.size()));
  ClientIdeMessage::onNativeAd.Connect(this, [this](const ZkLNaviteAdData& d, bool& handled) {
    if (TakeMessage(handled)) Offer(d);
  });
  ClientIdeMessage::onHideNative.Connect(this, [this](bool& handled) {
    if (TakeMessage(handled)) onCallNativeClose();
  });
}

void ADCanvasInfo::Start() {
  FitPhoneCanvas(*this);
}

eng::SceneObject* ADCanvasInfo::videoPicture() const {
  eng::Image* v = Advideo.get();
  return v ? v->gameObject() : nullptr;
}

NativeAdLayout ADCanvasInfo::Layout() const {
  NativeAdLayout l;
  l.imageGroup = AdImageGroup.get();
  l.image = AdImage;
  l.smallGroup = AdSmallGroup.get();
  l.smallImage = AdSmallImage;
  l.threeGroup = AdThreeGroup.get();
  // The three-picture group may carry an Image on its own object. It is not part of AdThreeImages,
  // so it is handed to the plan separately here and cleared separately in infoNative.
  if (l.threeGroup) l.threeOwn = l.threeGroup->GetComponent<eng::Image>();
  l.threeImages = AdThreeImages;
  l.videoGroup = AdVideoGroup.get();
  l.video = Advideo;
  return l;
}

// Empties the card's content but does not name NativeAd itself; opening and closing the card is
// left to showNativeAD and HideCard.
void ADCanvasInfo::infoNative() {
  for (const auto* g : {&AdImageGroup, &AdSmallGroup, &AdThreeGroup, &AdVideoGroup}) SetAdShown(*g, false);
  SetAdText(AdSourceText, "");
  SetAdText(AdBtnText, "");
  SetAdText(AdTitle, "");
  ClearAdPicture(Advideo);
  ClearAdPicture(AdImage);
  ClearAdPicture(AdSmallImage);
  for (const auto& i : AdThreeImages) ClearAdPicture(i);
  if (AdThreeGroup)
    if (auto* own = AdThreeGroup->GetComponent<eng::Image>()) own->SetSprite(nullptr);
  ResetShared();
}

void ADCanvasInfo::HideCard(const char* why) {
  // A message that shows nothing takes the whole card away, so no emptied card stays open.
  SetAdShown(NativeAd, false);
  eng::Log::Info("ADCanvasInfo: ", why, "; no card is shown");
}

void ADCanvasInfo::showNativeAD(const ZkLNaviteAdData& data) {
  infoNative();
  eng::Canvas::EnsureLayout();  // placement reads the card's laid-out size
  eng::Log::Info(ToJson(data), "=================>>>>>>>>>>>");
  // The temporary string lives until the end of the full expression, so the pointer from c_str()
  // stays valid throughout HideCard.
  if (data.code != 200) return HideCard(("code " + std::to_string(data.code) + " means no ad").c_str());
  if (data.adList.empty()) return HideCard("the message holds no ad");
  const ZkLNaviteAdItem& item = data.adList.front();
  eng::Log::Info(ToJson(data.config), "============>希纳是");
  NativeAdPlan plan = PlanNativeAdLayout(Layout(), item);
  if (!plan.shown)
    return HideCard(("creativeType " + std::to_string(item.creativeType) + " needs a picture address and the ad has none")
                        .c_str());

  SetAdText(AdSourceText, item.source);
  SetAdText(AdBtnText, item.clickBtnTxt);
  SetAdText(AdTitle, item.title);
  PlaceNativeAdClose(AdCloseBtn.get(), data.config, closeColor_);
  AdTextGroupBtn = data.config.isTextBtn;
  AdCloseIconBtn = data.config.closeBgBtn;
  pictures_.Begin(item.adId);
  // infoNative has hidden all four layout groups, so only the planned one becomes visible.
  if (plan.group) plan.group->SetActive(true);
  LoadPictures(plan);
  if (eng::SceneObject* card = NativeAd.get()) {
    card->SetActive(true);
  } else {
    eng::Log::Error("ADCanvasInfo: the resource names no card (NativeAd); the ad is not shown");
    // Empties what was just filled. The return keeps adId from being set to this item and sends no
    // impression for a card that cannot appear.
    infoNative();
    return;
  }
  adId = item.adId;
  Report("reportAdShow", adId);
}

void ADCanvasInfo::Reflect(eng::TypeBuilder<ADCanvasInfo>& t) {
  t.Inherit<NativeAdView>()
      .Field("NativeAd", &ADCanvasInfo::NativeAd)
      .Field("AdImageGroup", &ADCanvasInfo::AdImageGroup)
      .Field("AdImage", &ADCanvasInfo::AdImage)
      .Field("AdTextGroup", &ADCanvasInfo::AdTextGroup)
      .Field("AdSmallGroup", &ADCanvasInfo::AdSmallGroup)
      .Field("AdSmallImage", &ADCanvasInfo::AdSmallImage)
      .Field("AdThreeGroup", &ADCanvasInfo::AdThreeGroup)
      .Field("AdThreeImages", &ADCanvasInfo::AdThreeImages)
      .Field("AdVideoGroup", &ADCanvasInfo::AdVideoGroup)
      .Field("Advideo", &ADCanvasInfo::Advideo)
      .Field("AdCloseBtn", &ADCanvasInfo::AdCloseBtn)
      .Field("AdCloseIcon", &ADCanvasInfo::AdCloseIcon)
      .Field("AdBtn", &ADCanvasInfo::AdBtn)
      .Field("AdBtnText", &ADCanvasInfo::AdBtnText)
      .Field("AdSourceText", &ADCanvasInfo::AdSourceText)
      .Field("AdTitle", &ADCanvasInfo::AdTitle);
}

}  // namespace hc
