#pragma once
// NativeAdView: what the full native ad card (ADCanvasInfo) and the icon card
// (ADCanvasIconInfo) share: the shown ad's id and tap flags, the reports to the
// host, the close area, the picture layouts by creativeType and the downloads.
//
// Reports name the shown ad. A click or download tap is reported only while
// an ad is shown; a reset or a close clears the id, so a control left over from
// an earlier ad reports nothing. The close control is always visible and a tap
// on it always closes: the ad's closeBgBtn is logged and never makes a close
// into a click. A click or download tap leaves the game only through the
// grown-ups' check (LeaveGameGate). A message that comes while the child holds
// a tool or plays a mini-game waits until play lets it through (NativeAdTiming).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridge/NativeAdData.h"
#include "bridge/NativeAdPictures.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
class Image;
class RectTransform;
class SceneObject;
class Text;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

/// The picture groups of one card, as the layout step sees them.
struct NativeAdLayout {
  eng::SceneObject* imageGroup = nullptr;
  eng::Ref<eng::Image> image;
  eng::SceneObject* smallGroup = nullptr;
  eng::Ref<eng::Image> smallImage;
  eng::SceneObject* threeGroup = nullptr;
  eng::Ref<eng::Image> threeOwn;  // the group's own picture (null: left alone)
  std::vector<eng::Ref<eng::Image>> threeImages;
  bool threeFirstOnly = false;    // only the first address, into the first slot
  eng::SceneObject* videoGroup = nullptr;
  eng::Ref<eng::Image> video;
};

/// What the layout step decided: which group shows and which addresses go where.
struct NativeAdPlan {
  bool shown = false;           // false: the layout needs an address the ad lacks
  eng::SceneObject* group = nullptr;
  struct Load {
    std::string url;
    std::vector<eng::Ref<eng::Image>> targets;
  };
  std::vector<Load> loads;      // one per distinct address
};

/// The layout of `item` on `card` by its creativeType (pure: nothing is shown or loaded).
NativeAdPlan PlanNativeAdLayout(const NativeAdLayout& card, const ZkLNaviteAdItem& item);

/// Sizes and places a close area by the ad's config, kept inside its parent
/// and never smaller than kMinCloseSize, and tints it.
void PlaceNativeAdClose(eng::SceneObject* area, const ZkLADConfig& config, eng::Color restColor);

/// The anchored position nearest `pos` at which a rect of `size` (with this
/// anchor point and pivot) lies wholly inside a parent of `parentSize`.
eng::Vec2 ClampInsideParent(eng::Vec2 pos, eng::Vec2 size, eng::Vec2 anchor, eng::Vec2 pivot, eng::Vec2 parentSize);

class NativeAdView : public eng::Component {
 public:
  /// Smallest side of a close control in canvas units (70 px at 1280x720 on the ad canvas).
  static constexpr float kMinCloseSize = 56;
  /// The close area's tint for a test ad (components above 1 draw as full).
  static constexpr eng::Color kTestCloseTint{0, 255, 34, 120};

  bool AdTextGroupBtn = false;
  bool AdCloseIconBtn = false;
  std::string adId;

  /// Shows the first ad of the message (a new message replaces the shown ad).
  virtual void showNativeAD(const ZkLNaviteAdData& data) = 0;
  /// A message from the host: shown now, or kept (the latest one) until play
  /// lets a card through. A message without an ad applies at once.
  void Offer(const ZkLNaviteAdData& data);
  /// Whether a message waits to be shown.
  bool adWaiting() const { return waiting_.has_value(); }
  /// Host-side close: hides the card and resets it (a waiting message is dropped); nothing is reported.
  void onCallNativeClose();
  /// Empties the card (texts, pictures, groups, flags, id); downloads are dropped.
  virtual void infoNative() = 0;

  // --- bound to the card's controls
  void clickNativeBtn();
  void onNativeDownload();
  void onNativeClose();
  void clickNativeCloseBg();
  void clickNativeTextGroup();
  /// Starts the video player on the video picture.
  void Func();

  /// Whether an ad is shown now (an id and the card on screen).
  bool adShown() const;
  /// Downloads of the shown ad still running.
  size_t picturesLoading() const { return pictures_.running(); }

  void Update() override;
  void OnDestroy() override;
  static void Reflect(eng::TypeBuilder<NativeAdView>& t);

 protected:
  NativeAdView(const char* viewName, const char* prefix, bool failuresAsErrors, bool detailedLog);
  /// The object a close hides (the card, or the icon view's whole group).
  virtual eng::SceneObject* cardRoot() const = 0;
  virtual eng::SceneObject* videoPicture() const = 0;
  /// The host operation `op` ("reportAdShow", ...) for this view.
  std::string Op(const char* op) const { return prefix_ + op; }
  void Report(const char* op, const std::string& id) const;
  /// A tap that leaves the game: logged; reported only while an ad is shown,
  /// after the grown-ups' check, and only if that ad is still shown then.
  void ReportTap(const char* line, const char* op);
  /// Clears the shared state; the derived reset empties its own parts.
  void ResetShared();
  /// Starts the downloads of a layout plan for the ad being shown.
  void LoadPictures(const NativeAdPlan& plan);
  /// The first view of its kind on screen handles a host message.
  bool TakeMessage(bool& handled) const;

  NativeAdPictures pictures_;
  const char* viewName_;

 private:
  std::string prefix_;
  std::optional<ZkLNaviteAdData> waiting_;
};

/// The colour of a close area's picture as the resource draws it (white when it has none).
eng::Color NativeAdCloseColor(eng::SceneObject* area);

// Card parts the resource may leave out are skipped.
void SetAdText(const eng::Ref<eng::Text>& text, const std::string& s);
void SetAdShown(const eng::Ref<eng::SceneObject>& part, bool shown);
void ClearAdPicture(const eng::Ref<eng::Image>& picture);

}  // namespace hc
