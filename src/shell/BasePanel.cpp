/*
 * Gives panels their shared opening, closing, button binding and video requests. ShowPanel and
 * HidePanel each stop the other's tweens first, so the latest call wins, and `closing_` and
 * `hideCellBack` describe the close under way. A derived panel binds its buttons in Init and calls
 * the base versions from its own overrides. Video answers may arrive after the panel is gone, so
 * they reach it through a Ref.
 */
#include "shell/BasePanel.h"

#include "audio/BKMusic.h"
#include "bridge/ClientIdeSystem.h"
#include "bridge/SafeInset.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/ButtonAnime.h"
#include "shell/RewardedVideo.h"

namespace hc {

void BasePanel::Awake() {
  eng::SceneObject* root = gameObject();
  panelCanvasGroup = root->GetComponent<eng::CanvasGroup>();
  if (!panelCanvasGroup) panelCanvasGroup = root->AddComponent<eng::CanvasGroup>();
  if (eng::SceneObject* first = root->GetChild(0)) {
    canvasGroup = first->GetComponent<eng::CanvasGroup>();
    if (!canvasGroup) canvasGroup = first->AddComponent<eng::CanvasGroup>();
  } else {
    eng::Log::Warning("面板 ", name(), ": no first child for the fading group; the root's group fades alone");
  }
  // The answer is dropped if this panel is gone by then (owner-bound callback).
  ClientIdeSystem::Control("onChannelInfo", ClientIdeSystem::ChannelCallback(this, [this](const ChannelObj& c) {
                             ApplySafeArea(c.safeSize());
                           }));
}

void BasePanel::Start() {
  initialised_ = true;
  Init();
  ButtonPopIn();
}

void BasePanel::ApplySafeArea(int32_t s) {
  eng::RectTransform* form = formTransForm.get();
  if (!form) return;
  // The inset actually used is kept in `hight` for portrait panels and in `width` for the others.
  const int32_t used = InsetFrame(*form, IsPortrait, s, name().c_str());
  (IsPortrait ? hight : width) = used;
}

void BasePanel::KillTweens(std::vector<eng::TweenRef>& tweens) {
  for (auto& t : tweens) t.Kill();
  tweens.clear();
}

bool BasePanel::opening() const {
  for (auto& t : openTweens_)
    if (t.IsActive()) return true;
  return false;
}

// Only drops the close; alpha, position and scale stay where it left them, and PlayOpening resets
// or animates them afterwards.
void BasePanel::CancelClose() {
  if (!closing_) return;
  KillTweens(closeTweens_);
  hideCellBack = nullptr;
  closing_ = false;
}

void BasePanel::ShowPanel() {
  gameObject()->SetActive(true);
  PlayOpening();
}

void BasePanel::PlayOpening() {
  KillTweens(openTweens_);
  // A re-show during a close opens again; the earlier close must not finish.
  CancelClose();
  if (auto* g = canvasGroup.get()) g->alpha = 0;
  if (auto* g = panelCanvasGroup.get()) g->alpha = 0;
  if (auto* g = canvasGroup.get()) openTweens_.push_back(eng::Tween::Fade(g, 1, kFadeInSeconds).SetUpdate(true));
  if (auto* g = panelCanvasGroup.get()) openTweens_.push_back(eng::Tween::Fade(g, 1, kFadeInSeconds).SetUpdate(true));
  eng::RectTransform* form = formTransForm.get();
  if (!form) return;
  eng::SceneObject* f = form->gameObject();
  // An interrupted or finished close leaves the frame lowered, so it is put back at the origin.
  // Its scale needs no reset, as the sequence drives it from any value to 1.5, 0.8 and then 1 in
  // 0.32 seconds.
  f->SetLocalPosition({0, 0, 0});
  auto seq = eng::Tween::Sequence();
  seq.Append(eng::Tween::Scale(f, 1.5f, 0.1f).SetUpdate(true))
      .Append(eng::Tween::Scale(f, 0.8f, 0.12f).SetUpdate(true))
      .Append(eng::Tween::Scale(f, 1.0f, 0.1f).SetUpdate(true));
  seq.SetUpdate(true);
  openTweens_.push_back(seq);
}

// Calling this again during a close restarts it, and the new `cellBack` replaces the earlier one,
// which then never runs.
void BasePanel::HidePanel(std::function<void()> cellBack) {
  KillTweens(openTweens_);
  KillTweens(closeTweens_);
  closing_ = true;
  if (auto* g = canvasGroup.get()) g->alpha = 1;
  if (eng::RectTransform* form = formTransForm.get()) {
    eng::SceneObject* f = form->gameObject();
    f->SetLocalPosition({0, 0, 0});
    f->SetLocalScale({1, 1, 1});
    closeTweens_.push_back(eng::Tween::LocalMoveY(f, kCloseDropY, kCloseSeconds).SetEase(eng::Ease::OutQuint).SetUpdate(true));
    closeTweens_.push_back(eng::Tween::Scale(f, eng::Vec3{0, 0, 0}, kCloseScaleSeconds).SetUpdate(true));
  }
  if (auto* g = canvasGroup.get()) closeTweens_.push_back(eng::Tween::Fade(g, 0, kCloseSeconds).SetUpdate(true));
  // Reads `hideCellBack` when the fade ends, which is why the member can be set after the tweens
  // are built. The panel is already inactive when the callback runs.
  auto finish = [this] {
    closing_ = false;
    closeTweens_.clear();
    gameObject()->SetActive(false);
    // Moved out first: the callback may destroy this panel.
    auto cb = std::move(hideCellBack);
    hideCellBack = nullptr;
    if (cb) cb();
  };
  if (auto* g = panelCanvasGroup.get()) {
    // The fade targets this panel's own group, so it dies (uncalled) with the panel.
    closeTweens_.push_back(eng::Tween::Fade(g, 0, kCloseSeconds).SetUpdate(true).OnComplete(finish));
  } else {
    // Without a group to fade, an empty tween of the same length serves as the timer; SetTarget
    // ties it to this panel.
    closeTweens_.push_back(eng::Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, kCloseSeconds)
                               .SetTarget(this)
                               .SetUpdate(true)
                               .OnComplete(finish));
  }
  hideCellBack = std::move(cellBack);
}

void BasePanel::ButtonPopIn() {
  if (!OpenButtnAnime || buttons.empty()) return;
  // All buttons shrink to nothing before any of them starts to grow.
  for (auto& b : buttons)
    if (auto* o = b.get()) o->SetLocalScale({0, 0, 0});
  for (auto& b : buttons) {
    eng::SceneObject* o = b.get();
    if (!o) continue;
    eng::Ref<eng::SceneObject> ref = o;
    // ButtonAnime is added only at full size because its Start takes the current scale as its
    // base; added earlier, it would record a smaller one. The Ref covers a button destroyed during
    // the pop-in.
    eng::Tween::Scale(o, eng::Vec3{1, 1, 1}, fadeTime).SetEase(eng::Ease::OutBounce).OnComplete([ref] {
      if (auto* btn = ref.get(); btn && !btn->GetComponent<ButtonAnime>()) btn->AddComponent<ButtonAnime>();
    });
  }
}

void BasePanel::ClickSound() {
  if (auto* music = BKMusic::instance()) music->PlaySound("Sounds/Button");
}

void BasePanel::Bind(const eng::Ref<eng::Button>& button, const char* what, std::function<void()> fn) {
  eng::Button* b = button.get();
  if (!b) {
    eng::Log::Warning("面板 ", name(), ": no button ", what, " in the resource");
    return;
  }
  b->onClick.Connect(this, std::move(fn));
}

void BasePanel::BindAction(const eng::Ref<eng::Button>& button, const char* what, std::function<void()> action) {
  Bind(button, what, [action = std::move(action)] {
    action();
    ClickSound();
  });
}

bool BasePanel::RequestVideo(const std::string& tag, std::function<void(bool)> done, VideoForm form) {
  if (videoPending_) {
    eng::Log::Info("面板 ", name(), ": a video is already being asked for; the tap is ignored");
    return false;
  }
  // Set before the request, so that even an immediate answer finds the flag and clears it.
  videoPending_ = true;
  eng::Ref<BasePanel> self = this;
  RequestRewardedVideo(
      tag,
      [self, done = std::move(done)](bool ok) {
        // Cleared before `done` runs, so `done` may ask for another video. `done` is called even
        // if the panel is gone, so it must not rely on a raw panel pointer.
        if (auto* p = self.get()) p->videoPending_ = false;
        if (done) done(ok);
      },
      [self] {
        // This path frees the panel for a new request without calling `done`.
        if (auto* p = self.get()) p->videoPending_ = false;
      },
      form);
  return true;
}

void BasePanel::Reflect(eng::TypeBuilder<BasePanel>& t) {
  t.Field("OpenButtnAnime", &BasePanel::OpenButtnAnime)
      .Field("fadeTime", &BasePanel::fadeTime)
      .Field("formTransForm", &BasePanel::formTransForm)
      .Field("IsPortrait", &BasePanel::IsPortrait)
      .Field("buttons", &BasePanel::buttons);
}

}  // namespace hc
