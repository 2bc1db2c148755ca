/*
 * Common behaviour of the native ad cards: when an ad appears, how it is laid out, and what taps
 * and closing report. Offer shows a message at once or parks it in waiting_, and Update shows the
 * parked one when NativeAdTiming gives no more reason. PlanNativeAdLayout picks the group and
 * downloads, which LoadPictures passes to pictures_. Taps go through LeaveGameGate before Report,
 * while closing reports directly. adId names the ad on show; once it is empty or different, a
 * pending tap reports nothing.
 */
#include "bridge/NativeAdView.h"

#include <algorithm>

#include "bridge/ClientIdeSystem.h"
#include "bridge/LeaveGameGate.h"
#include "bridge/NativeAdTiming.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"

namespace hc {
namespace {

enum class Layout { None, Big, Video, Small, Three };

// Most layouts accept a type and the same type plus 100: 8 and 108 both give Three.
Layout LayoutOf(int32_t creativeType) {
  switch (creativeType) {
    case 2: case 3: case 4: case 102: case 103: case 104: return Layout::Big;
    case 6: case 9: case 106: case 109: return Layout::Video;
    case 7: case 107: return Layout::Small;
    case 8: case 108: return Layout::Three;
    default: return Layout::None;  // 5, 105 and anything else: texts only
  }
}

// Merges equal addresses into one load with several targets, so a repeated picture is fetched once
// and takes up one download slot. An empty address or missing target adds nothing.
void AddLoad(NativeAdPlan& plan, const std::string& url, const eng::Ref<eng::Image>& target) {
  if (url.empty() || !target) return;
  for (auto& l : plan.loads)
    if (l.url == url) {
      l.targets.push_back(target);
      return;
    }
  plan.loads.push_back({url, {target}});
}

}  // namespace

// Only decides and changes no scene object (one layout writes a log line). The caller applies the
// group and loads, and must look at `shown`, because the early returns leave before it is set.
NativeAdPlan PlanNativeAdLayout(const NativeAdLayout& card, const ZkLNaviteAdItem& item) {
  NativeAdPlan plan;
  const std::string first = item.imgUrlList.empty() ? std::string() : item.imgUrlList.front();
  switch (LayoutOf(item.creativeType)) {
    case Layout::None:
      plan.shown = true;
      break;
    case Layout::Big:
    case Layout::Video: {
      if (first.empty()) return plan;  // these layouts need their picture
      bool big = LayoutOf(item.creativeType) == Layout::Big;
      plan.group = big ? card.imageGroup : card.videoGroup;
      AddLoad(plan, first, big ? card.image : card.video);
      plan.shown = true;
      break;
    }
    case Layout::Small:
      // Unlike the big and video layouts, this one is still shown without an address; AddLoad then
      // ignores the empty string.
      eng::Log::Info("加载小图: ", first.empty() ? std::string("(no address, the card shows no picture)") : eng::Log::Quote(first));
      plan.group = card.smallGroup;
      AddLoad(plan, first, card.smallImage);
      plan.shown = true;
      break;
    case Layout::Three:
      if (item.imgUrlList.empty()) return plan;
      plan.group = card.threeGroup;
      // With threeFirstOnly a single picture goes into the first slot, and further addresses are
      // ignored.
      if (card.threeFirstOnly) {
        if (!card.threeImages.empty()) AddLoad(plan, first, card.threeImages.front());
      } else {
        // This target and the first slot below use the same address, so AddLoad joins them into
        // one transfer.
        AddLoad(plan, first, card.threeOwn);
        // Addresses beyond the slots are not shown, so not fetched either.
        size_t n = std::min(item.imgUrlList.size(), card.threeImages.size());
        // Five addresses and three slots give three passes; two addresses leave the third slot
        // without a load.
        for (size_t i = 0; i < n; ++i) AddLoad(plan, item.imgUrlList[i], card.threeImages[i]);
      }
      plan.shown = true;
      break;
  }
  return plan;
}

// Works on each axis alone for a rect anchored to a single point, with `pos` measured from the
// anchor to the pivot. Example for y with anchor 1, pivot 1, parent 300 and size 60: lo is -240
// and hi is 0, so -290 becomes -240 and -20 stays.
eng::Vec2 ClampInsideParent(eng::Vec2 pos, eng::Vec2 size, eng::Vec2 anchor, eng::Vec2 pivot, eng::Vec2 parent) {
  float v[2] = {pos.x, pos.y};
  for (int a = 0; a < 2; ++a) {
    float W = a == 0 ? parent.x : parent.y, w = a == 0 ? size.x : size.y;
    float an = a == 0 ? anchor.x : anchor.y, pv = a == 0 ? pivot.x : pivot.y;
    float lo = -an * W + pv * w;
    // The max keeps hi from falling below lo when the rect is larger than its parent; std::clamp
    // needs its bounds in order.
    float hi = lo + std::max(0.0f, W - w);
    v[a] = std::clamp(v[a], lo, hi);
  }
  return {v[0], v[1]};
}

// Sizes and places the close control from the host's config. `restColor` is the colour for a real
// ad, needed because an earlier test ad may have left its tint on the image.
void PlaceNativeAdClose(eng::SceneObject* area, const ZkLADConfig& config, eng::Color restColor) {
  if (!area) return;
  auto* rt = area->GetComponent<eng::RectTransform>();
  if (!rt) return;
  // The host can enlarge the control but not shrink it below kMinCloseSize; a missing width of 0
  // ends up at that minimum.
  eng::Vec2 size{std::max(NativeAdView::kMinCloseSize, static_cast<float>(config.closeBtnWidth)),
                 std::max(NativeAdView::kMinCloseSize, static_cast<float>(config.closeBtnHeight))};
  eng::SceneObject* parent = area->parent();
  auto* prt = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
  // The host counts y downwards and the UI upwards, hence the sign change.
  eng::Vec2 pos{static_cast<float>(config.closePosX), -static_cast<float>(config.closePosY)};
  if (prt) {
    eng::Vec2 ps{prt->rect().width, prt->rect().height};
    // The parent's size wins over the minimum, so on a very small card the control shrinks to fit.
    // This comes before the clamp, which needs the final size.
    size = {std::min(size.x, ps.x), std::min(size.y, ps.y)};
    // Kept on the card, so the close control can always be reached.
    pos = ClampInsideParent(pos, size, rt->anchorMin(), rt->pivot(), ps);
  }
  rt->SetSizeWithCurrentAnchors(0, size.x);
  rt->SetSizeWithCurrentAnchors(1, size.y);
  rt->SetAnchoredPosition(pos);
  // A real ad's close control keeps its visible colour; a test ad tints it.
  if (auto* image = area->GetComponent<eng::Image>()) image->color = config.isTest ? NativeAdView::kTestCloseTint : restColor;
}

// This and the next two helpers do nothing when the reference is empty, so a card may lack any of
// its parts.
void SetAdText(const eng::Ref<eng::Text>& text, const std::string& s) {
  if (eng::Text* t = text.get()) t->text = s;
}

void SetAdShown(const eng::Ref<eng::SceneObject>& part, bool shown) {
  if (eng::SceneObject* o = part.get()) o->SetActive(shown);
}

void ClearAdPicture(const eng::Ref<eng::Image>& picture) {
  if (eng::Image* i = picture.get()) i->SetSprite(nullptr);
}

// Has to be read before a test ad tints the control, or the tint would be taken for the resting
// colour. White stands in when there is no image.
eng::Color NativeAdCloseColor(eng::SceneObject* area) {
  auto* image = area ? area->GetComponent<eng::Image>() : nullptr;
  return image ? image->color : eng::Color{1, 1, 1, 1};
}

// ---------------------------------------------------------------- NativeAdView

NativeAdView::NativeAdView(const char* viewName, const char* prefix, bool failuresAsErrors, bool detailedLog)
    : pictures_(viewName, failuresAsErrors, detailedLog), viewName_(viewName), prefix_(prefix) {}

// Needs both an ad id and a card active in the hierarchy, so a card hidden through a parent does
// not count as shown.
bool NativeAdView::adShown() const {
  eng::SceneObject* root = cardRoot();
  return !adId.empty() && root && root->activeInHierarchy();
}

// `handled` is shared by the views asked about one message: the first active one sets it and gets
// true, and the rest get false.
bool NativeAdView::TakeMessage(bool& handled) const {
  if (handled || !isActiveAndEnabled()) return false;
  handled = true;
  return true;
}

void NativeAdView::Report(const char* op, const std::string& id) const {
  ClientIdeSystem::IS_NARVO_CLIENT(Op(op), id, nullptr);
}

// Clears the pictures along with the id, so a download still running for the old ad cannot land on
// the reset card.
void NativeAdView::ResetShared() {
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
  adId.clear();
  pictures_.Clear();
}

void NativeAdView::LoadPictures(const NativeAdPlan& plan) {
  // A load that cannot start is logged by pictures_ and skipped; the others still go ahead.
  for (const auto& l : plan.loads) pictures_.Load(l.url, l.targets, this);
}

// Keeps at most one waiting ad, the newest. A message that can be shown at once also discards the
// waiting one, so an older ad never comes up after a newer message.
void NativeAdView::Offer(const ZkLNaviteAdData& data) {
  // A message without an ad only takes a card away; it never waits.
  std::string reason = data.code == 200 && !data.adList.empty() ? NativeAdTiming::Reason() : std::string();
  if (reason.empty()) {
    if (waiting_) eng::Log::Info(viewName_, ": a newer message replaces the ad that waited");
    waiting_.reset();
    showNativeAD(data);
    return;
  }
  eng::Log::Info(viewName_, ": the ad ", eng::Log::Quote(data.adList.front().adId), " waits (", reason, ")",
                 waiting_ ? "; it replaces the one that waited" : "");
  // Reached only with a non-empty adList, which is what lets Update call front() without a test.
  waiting_ = data;
}

void NativeAdView::Update() {
  if (!waiting_ || !NativeAdTiming::Reason().empty()) return;
  // Moved out and reset before showing, so waiting_ is already free if showNativeAD leads to
  // another Offer.
  ZkLNaviteAdData data = std::move(*waiting_);
  waiting_.reset();
  eng::Log::Info(viewName_, ": play lets the card through; the ad ", eng::Log::Quote(data.adList.front().adId), " shows now");
  showNativeAD(data);
}

// Closing at the host's request: the waiting ad is dropped as well, or Update would bring it up
// later. Nothing is reported back, unlike in onNativeClose.
void NativeAdView::onCallNativeClose() {
  if (waiting_) {
    eng::Log::Info(viewName_, ": the host closed the ad that waited; it is not shown");
    waiting_.reset();
  }
  if (eng::SceneObject* root = cardRoot()) root->SetActive(false);
  infoNative();
}

void NativeAdView::ReportTap(const char* line, const char* op) {
  eng::Log::Info(line);
  if (!adShown()) {
    eng::Log::Info(viewName_, ": no ad is shown; the tap reports nothing");
    return;
  }
  // Only a grown-up sends the game to the advertiser; the card may change meanwhile.
  eng::Ref<NativeAdView> self(this);
  std::string id = adId, operation = op;
  LeaveGameGate::Through(Op(op) + " " + eng::Log::Quote(id), [self, id, operation] {
    NativeAdView* view = self.get();
    // Asked again after the check: if ad A was tapped and the card now shows ad B, the ids differ
    // and no click is credited to either.
    if (!view || !view->adShown() || view->adId != id) {
      eng::Log::Info("native ad: the ad ", eng::Log::Quote(id), " is no longer shown; ", operation, " reports nothing");
      return;
    }
    view->Report(operation.c_str(), id);
  });
}

void NativeAdView::clickNativeBtn() { ReportTap("点击广告", "reportAdClick"); }

void NativeAdView::onNativeDownload() { ReportTap("点击下载按钮", "startDownload"); }

void NativeAdView::onNativeClose() {
  eng::Log::Info("关闭广告");
  std::string closed = adId;  // the reset clears it
  // Hidden and reset before the report, so the card is already closed when ClientIdeSystem hears
  // of it.
  if (eng::SceneObject* root = cardRoot()) root->SetActive(false);
  infoNative();
  Report("reportAdclose", closed);
}

void NativeAdView::clickNativeCloseBg() {
  eng::Log::Info("点击关闭");
  // A tap on a close control always closes; it is never reported as a click on the ad.
  if (AdCloseIconBtn) eng::Log::Info(viewName_, ": closeBgBtn is set; the close area still only closes the ad");
  onNativeClose();
}

// The text area counts as a click on the ad only while AdTextGroupBtn is set; ResetShared turns it
// off again.
void NativeAdView::clickNativeTextGroup() {
  eng::Log::Info("点击文字");
  if (AdTextGroupBtn) clickNativeBtn();
}

// Starts playback on the video picture's player; a card without a picture or player only logs a
// warning.
void NativeAdView::Func() {
  eng::SceneObject* picture = videoPicture();
  auto* player = picture ? picture->GetComponent<eng::VideoPlayer>() : nullptr;
  if (!player) {
    eng::Log::Warning(viewName_, ": the video picture has no video player");
    return;
  }
  player->Play();
}

// Abandon rather than Clear, so destroying a card in mid-download writes no lines about dropped
// pictures.
void NativeAdView::OnDestroy() { pictures_.Abandon(); }

// Registers the handlers under text names, so renaming a method here must leave its string as it
// is for whatever looks it up by name.
void NativeAdView::Reflect(eng::TypeBuilder<NativeAdView>& t) {
  t.Method("clickNativeBtn", &NativeAdView::clickNativeBtn)
      .Method("onNativeDownload", &NativeAdView::onNativeDownload)
      .Method("onNativeClose", &NativeAdView::onNativeClose)
      .Method("clickNativeCloseBg", &NativeAdView::clickNativeCloseBg)
      .Method("clickNativeTextGroup", &NativeAdView::clickNativeTextGroup)
      .Method("Func", &NativeAdView::Func)
      .Method("onCallNativeClose", &NativeAdView::onCallNativeClose);
}

}  // namespace hc
