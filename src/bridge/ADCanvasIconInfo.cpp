/*
 * Turns one host message into either a small card or a one-picture mini ad and places it by the
 * message's icon record. Awake connects the host's signals. showNativeAD empties the view through
 * infoNative, checks the message, picks a plan of group and pictures, then fills the texts, places
 * the frames and starts the pictures. The enclosing group is switched on only after that, and a
 * message with nothing to show hides it through ShowNothing. The id and the impression report come
 * last, so they belong to an ad that was put up.
 */
#include "bridge/ADCanvasIconInfo.h"

#include "bridge/ClientIdeMessage.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace hc {
namespace {

// Null for an empty reference or an object without a RectTransform; positionAssay accepts that
// null and does nothing.
eng::RectTransform* RectOf(const eng::Ref<eng::SceneObject>& o) {
  return o ? o->GetComponent<eng::RectTransform>() : nullptr;
}

}  // namespace

ADCanvasIconInfo::ADCanvasIconInfo() : NativeAdView("ADCanvasIconInfo", "icon_", true, false) {}

void ADCanvasIconInfo::Awake() {
  // Both close colours are read before the signals are connected, so no message arriving through
  // them can place a close control with the default white.
  cardCloseColor_ = NativeAdCloseColor(Icon_AdCloseBtn.get());
  miniCloseColor_ = NativeAdCloseColor(Icon_miniAdCloseBtn.get());
  pictures_.SetSlots(1);  // the card and the mini ad each show one picture
  ClientIdeMessage::onIconNativeAd.Connect(this, [this](const ZkLNaviteAdData& d, bool& handled) {
    if (TakeMessage(handled)) Offer(d);
  });
  ClientIdeMessage::onHideIconNative.Connect(this, [this](bool& handled) {
    if (TakeMessage(handled)) onCallNativeClose();
  });
  ClientIdeMessage::onIconSetActive.Connect(this, [this](bool show, bool& handled) {
    if (TakeMessage(handled)) setIconShow(show);
  });
}

eng::SceneObject* ADCanvasIconInfo::videoPicture() const {
  eng::Image* v = Icon_Advideo.get();
  return v ? v->gameObject() : nullptr;
}

NativeAdLayout ADCanvasIconInfo::Layout() const {
  NativeAdLayout l;
  l.imageGroup = Icon_AdImageGroup.get();
  l.image = Icon_AdImage;
  l.smallGroup = Icon_AdSmallGroup.get();
  l.smallImage = Icon_AdSmallImage;
  l.threeGroup = Icon_AdThreeGroup.get();
  l.threeImages = Icon_AdThreeImages;
  // Goes with the single picture slot set in Awake: a three-picture ad is held to its first image
  // here.
  l.threeFirstOnly = true;
  l.videoGroup = Icon_AdVideoGroup.get();
  l.video = Icon_Advideo;
  return l;
}

// Runs at the start of each show, so no text or picture of the last ad turns up in the next one,
// and again when a show has to be undone. Icon_NativeGroup is not named here; the callers decide
// whether the whole group is seen.
void ADCanvasIconInfo::infoNative() {
  SetAdShown(Icon_miniAD, false);
  ClearAdPicture(Icon_miniAdImage);
  SetAdShown(Icon_NativeAd, false);
  for (const auto* g : {&Icon_AdImageGroup, &Icon_AdSmallGroup, &Icon_AdThreeGroup, &Icon_AdVideoGroup})
    SetAdShown(*g, false);
  SetAdText(Icon_AdSourceText, "");
  SetAdText(Icon_AdTitle, "");
  ClearAdPicture(Icon_Advideo);
  ClearAdPicture(Icon_AdImage);
  ClearAdPicture(Icon_AdSmallImage);
  for (const auto& i : Icon_AdThreeImages) ClearAdPicture(i);
  ResetShared();
}

// Switches the group alone. Texts, pictures and the ad's id are left as they are, so the same ad
// comes back when the group is shown again.
void ADCanvasIconInfo::setIconShow(bool show) { SetAdShown(Icon_NativeGroup, show); }

void ADCanvasIconInfo::ShowNothing(const std::string& why) {
  // Nothing to show: the whole group goes, so no emptied frame or stale control stays on screen.
  SetAdShown(Icon_NativeGroup, false);
  eng::Log::Info("ADCanvasIconInfo: ", why, "; no icon ad is shown");
}

// The named edge picks the anchor, and the offset is the gap from that edge to the near side of a
// rect with a centred pivot, hence the added half size. A card 200 wide with horizontal_num 30
// gets anchor.x 0 and pos.x 130 for "left", anchor.x 1 and pos.x -130 for "right". Any other word
// keeps the anchor at 0.5 and uses the offset as a plain distance from the centre.
void ADCanvasIconInfo::positionAssay(eng::RectTransform* rect, const ZkLIconAd& icon) {
  if (!rect) return;
  eng::Rect r = rect->rect();
  float hw = r.width / 2, hh = r.height / 2;
  eng::Vec2 anchor{0.5f, 0.5f}, pos{static_cast<float>(icon.horizontal_num), static_cast<float>(icon.vertical_num)};
  if (icon.horizontal == "left") {
    anchor.x = 0;
    pos.x = hw + static_cast<float>(icon.horizontal_num);
  } else if (icon.horizontal == "right") {
    anchor.x = 1;
    pos.x = -(hw + static_cast<float>(icon.horizontal_num));
  }
  // y grows upwards, so "top" needs the negative offset: a height of 100 with vertical_num 20
  // gives -70 at the top and 70 at the bottom.
  if (icon.vertical == "top") {
    anchor.y = 1;
    pos.y = -(hh + static_cast<float>(icon.vertical_num));
  } else if (icon.vertical == "bottom") {
    anchor.y = 0;
    pos.y = hh + static_cast<float>(icon.vertical_num);
  }
  // Equal minimum and maximum anchors pin the rect to one point, so it does not stretch with its
  // parent, and the position below is measured from that point.
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  // Offsets are the host's: the card is kept wholly on the canvas, so its close control can be reached.
  eng::Vec2 parent = rect->parentSize();
  pos = ClampInsideParent(pos, {r.width, r.height}, anchor, rect->pivot(), parent);
  rect->SetAnchoredPosition(pos);
}

void ADCanvasIconInfo::showNativeAD(const ZkLNaviteAdData& data) {
  infoNative();
  eng::Canvas::EnsureLayout();  // placement reads the card's laid-out size
  eng::Log::Info(ToJson(data), "=================>>>>>>>>>>>");
  if (data.code != 200) return ShowNothing("code " + std::to_string(data.code) + " means no ad");
  // Must come before front(), which is undefined on an empty list. Further ads in the list are
  // ignored.
  if (data.adList.empty()) return ShowNothing("the message holds no ad");
  const ZkLNaviteAdItem& item = data.adList.front();
  const bool mini = data.icon.type == 2;
  NativeAdPlan plan;
  if (mini) {
    // The item's own icon is preferred, then the first entry of imgUrlList; with neither, the
    // address stays empty and nothing is shown.
    std::string url = !item.icon.empty() ? item.icon : item.imgUrlList.empty() ? std::string() : item.imgUrlList.front();
    if (url.empty()) return ShowNothing("the mini icon ad has no picture address");
    plan.shown = true;
    plan.group = Icon_miniAD.get();
    plan.loads.push_back({url, {Icon_miniAdImage}});
  } else {
    plan = PlanNativeAdLayout(Layout(), item);
    if (!plan.shown)
      return ShowNothing("creativeType " + std::to_string(item.creativeType) +
                         " needs a picture address and the ad has none");
  }

  SetAdText(Icon_AdSourceText, item.source);
  SetAdText(Icon_AdTitle, item.title);
  // Both frames are placed whichever kind is shown; each uses its own size, so one icon record can
  // give them different positions.
  positionAssay(RectOf(Icon_NativeAd), data.icon);
  positionAssay(RectOf(Icon_miniAD), data.icon);
  AdTextGroupBtn = data.config.isTextBtn;
  AdCloseIconBtn = data.config.closeBgBtn;
  if (mini) {
    PlaceNativeAdClose(Icon_miniAdCloseBtn.get(), data.config, miniCloseColor_);
  } else {
    PlaceNativeAdClose(Icon_AdCloseBtn.get(), data.config, cardCloseColor_);
  }
  pictures_.Begin(item.adId);
  if (plan.group) plan.group->SetActive(true);
  LoadPictures(plan);
  // The mini ad needs no such line: its plan.group is Icon_miniAD itself, already switched on
  // above. For the card, plan.group is only the picture layout inside it.
  if (!mini) SetAdShown(Icon_NativeAd, true);
  if (!Icon_NativeGroup) {
    eng::Log::Error("ADCanvasIconInfo: the resource names no icon group (Icon_NativeGroup); the ad is not shown");
    // Takes back the groups, texts and pictures just set; returning here also skips the report, so
    // no impression is claimed for an ad without a group to show it.
    infoNative();
    return;
  }
  SetAdShown(Icon_NativeGroup, true);
  adId = item.adId;
  Report("reportAdShow", adId);
}

void ADCanvasIconInfo::Reflect(eng::TypeBuilder<ADCanvasIconInfo>& t) {
  t.Inherit<NativeAdView>()
      .Field("Icon_NativeAd", &ADCanvasIconInfo::Icon_NativeAd)
      .Field("Icon_AdImageGroup", &ADCanvasIconInfo::Icon_AdImageGroup)
      .Field("Icon_AdImage", &ADCanvasIconInfo::Icon_AdImage)
      .Field("Icon_AdTextGroup", &ADCanvasIconInfo::Icon_AdTextGroup)
      .Field("Icon_AdSmallGroup", &ADCanvasIconInfo::Icon_AdSmallGroup)
      .Field("Icon_AdSmallImage", &ADCanvasIconInfo::Icon_AdSmallImage)
      .Field("Icon_AdThreeGroup", &ADCanvasIconInfo::Icon_AdThreeGroup)
      .Field("Icon_AdThreeImages", &ADCanvasIconInfo::Icon_AdThreeImages)
      .Field("Icon_AdVideoGroup", &ADCanvasIconInfo::Icon_AdVideoGroup)
      .Field("Icon_Advideo", &ADCanvasIconInfo::Icon_Advideo)
      .Field("Icon_AdCloseBtn", &ADCanvasIconInfo::Icon_AdCloseBtn)
      .Field("Icon_AdCloseIcon", &ADCanvasIconInfo::Icon_AdCloseIcon)
      .Field("Icon_AdSourceText", &ADCanvasIconInfo::Icon_AdSourceText)
      .Field("Icon_AdTitle", &ADCanvasIconInfo::Icon_AdTitle)
      .Field("Icon_NativeGroup", &ADCanvasIconInfo::Icon_NativeGroup)
      .Field("Icon_miniAD", &ADCanvasIconInfo::Icon_miniAD)
      .Field("Icon_miniAdImage", &ADCanvasIconInfo::Icon_miniAdImage)
      .Field("Icon_miniAdCloseBtn", &ADCanvasIconInfo::Icon_miniAdCloseBtn)
      .Field("Icon_miniAdCloseIcon", &ADCanvasIconInfo::Icon_miniAdCloseIcon)
      .Method("setIconShow", &ADCanvasIconInfo::setIconShow);
}

}  // namespace hc
