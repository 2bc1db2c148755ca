#pragma once
// BasePanel: the base of every shell panel. A panel resource's root carries
// the derived component; its first child carries the fading group
// `canvasGroup`, and `formTransForm` is the content frame that scales,
// slides and is inset by the host's safe-area size.
//
// Order for a panel shown the first time: creation (canvas groups, channel
// request) -> registered -> ShowPanel (opening animation) -> first update:
// Init, then the button pop-in. Opening and closing run on unscaled time, so
// they play while the game's time scale is 0; the pop-in runs on game time.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "shell/RewardedVideo.h"

namespace eng {
class Button;
class CanvasGroup;
class RectTransform;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class BasePanel : public eng::Component {
 public:
  // --- fields in declaration order (scene data sets the first five)
  bool OpenButtnAnime = false;
  float fadeTime = 1.0f;
  eng::Ref<eng::RectTransform> formTransForm;
  bool IsPortrait = false;
  std::vector<eng::Ref<eng::SceneObject>> buttons;
  eng::Ref<eng::CanvasGroup> canvasGroup;
  eng::Ref<eng::CanvasGroup> panelCanvasGroup;
  int32_t hight = 0;
  int32_t width = 0;
  std::function<void()> hideCellBack;

  // --- animation timings
  static constexpr float kFadeInSeconds = 0.3f;
  static constexpr float kCloseSeconds = 0.5f;
  static constexpr float kCloseScaleSeconds = 0.3f;
  static constexpr float kCloseDropY = -1100.0f;

  /// Binds buttons and reads data; runs once per panel object, on its first update.
  virtual void Init() = 0;
  /// The opening animation (overrides add their own steps around it).
  virtual void ShowPanel();
  /// Starts the closing animation; `cellBack` runs when it has ended.
  virtual void HidePanel(std::function<void()> cellBack);

  /// Applies the safe-area inset of size `s` to the content frame.
  void ApplySafeArea(int32_t s);
  /// Stops a running close: its tweens and its callback are dropped.
  void CancelClose();
  bool closing() const { return closing_; }
  /// Whether Init has run on this object.
  bool initialised() const { return initialised_; }
  /// Whether the opening animation is still running.
  bool opening() const;
  /// A rewarded video asked for by this panel has not been answered yet.
  bool videoPending() const { return videoPending_; }

  void Awake() override;
  void Start() override;
  static void Reflect(eng::TypeBuilder<BasePanel>& t);

 protected:
  /// Plays "Sounds/Button" through the audio manager (after a button's action).
  static void ClickSound();
  /// Runs `fn` on the button's click for as long as this panel lives; a
  /// button missing from the resource is logged with `what`.
  void Bind(const eng::Ref<eng::Button>& button, const char* what, std::function<void()> fn);
  /// The usual panel button: its action first, then "Sounds/Button".
  void BindAction(const eng::Ref<eng::Button>& button, const char* what, std::function<void()> action);
  /// Asks for a rewarded video for this panel (RequestRewardedVideo). While
  /// one is pending, further asks are ignored and false is returned: a second
  /// request would make the host fail the first.
  bool RequestVideo(const std::string& tag, std::function<void(bool)> done, VideoForm form = VideoForm::Test);

 private:
  void PlayOpening();
  void ButtonPopIn();
  void KillTweens(std::vector<eng::TweenRef>& tweens);

  std::vector<eng::TweenRef> openTweens_;
  std::vector<eng::TweenRef> closeTweens_;
  bool closing_ = false;
  bool initialised_ = false;
  bool videoPending_ = false;
};

}  // namespace hc
