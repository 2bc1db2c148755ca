/*
 * Drives the shared look of the loading screens: a reset state, an optional background picture
 * from the host, and one timed run of the bar. The parts are looked up through references that may
 * be empty, so a resource lacking some of them still works. ProgressRun only builds the tween
 * sequence and then ends; the sequence's completion clears running_ and calls the caller's action.
 */
#include "shell/LoadingBarPanel.h"

#include "bridge/ClientIdeSystem.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace hc {

void LoadingBarPanel::ResetLook() {
  if (auto* s = slider.get()) {
    // Set without notifying, so listeners on the slider do not take the reset for progress.
    s->SetValueWithoutNotify(0);
    s->gameObject()->SetActive(false);
  }
  if (auto* bg = bgImg.get()) bg->color = {0, 0, 0, 1};
  if (auto* f = fillImg.get()) f->color = {1, 1, 1, 0};
  if (auto* t = loadText.get()) t->color = {1, 1, 1, 0};
}

void LoadingBarPanel::RequestPicture(int index, const char* gotLog, const char* missingLog, bool blackWhenMissing) {
  ClientIdeSystem::Control("CustomizeImg", index, ClientIdeSystem::PictureCallback(this, [this, gotLog, missingLog, blackWhenMissing](Picture picture) {
                             eng::Image* bg = bgImg.get();
                             // Looked up when the answer arrives, since the image may have gone
                             // after the request.
                             if (!bg) return;
                             if (picture) {
                               if (gotLog) eng::Log::Info(gotLog);
                               bg->SetSprite(picture);
                               bg->color = {1, 1, 1, 1};
                             } else {
                               eng::Log::Info(missingLog);
                               if (blackWhenMissing) bg->color = {0, 0, 0, 1};
                             }
                           }));
}

eng::Routine LoadingBarPanel::ProgressRun(std::function<void()> done) {
  running_ = true;
  co_await eng::WaitRealSeconds(kWaitSeconds);
  eng::Slider* bar = slider.get();
  if (bar) bar->gameObject()->SetActive(true);
  // The caption fades beside the sequence, not in it, so it adds nothing to the length of the run.
  if (auto* t = loadText.get()) eng::Tween::Fade(t, 1, kFadeSeconds).SetEase(eng::Ease::OutCirc);
  auto seq = eng::Tween::Sequence();
  if (auto* f = fillImg.get()) seq.Append(eng::Tween::Fade(f, 1, kFadeSeconds).SetEase(eng::Ease::OutCirc));
  if (bar) {
    // With loadSpeed 1 the run takes 0.5 s of waiting, 1 s of fill fade, 1 s to reach 0.6 and 1 s
    // to reach 1.0, 3.5 s in all.
    seq.Append(eng::Tween::Value(bar, kFirstStep, loadSpeed)).Append(eng::Tween::Value(bar, 1.0f, loadSpeed));
  } else {
    eng::Log::Warning("面板 ", name(), ": no progress bar in the resource; the run only waits");
    // As long as the two bar steps together, so `done` comes at the same moment with or without a
    // bar.
    seq.AppendInterval(2 * loadSpeed);
  }
  // The sequence dies with a step's target; this one keeps the panel itself as its anchor.
  seq.SetTarget(this);
  eng::Ref<LoadingBarPanel> self = this;
  seq.OnComplete([self, done] {
    // Cleared before `done`, which therefore sees running() as false.
    if (auto* p = self.get()) p->running_ = false;
    if (done) done();
  });
  co_return;
}

void LoadingBarPanel::Reflect(eng::TypeBuilder<LoadingBarPanel>& t) {
  t.Inherit<BasePanel>()
      .Field("slider", &LoadingBarPanel::slider)
      .Field("bgImg", &LoadingBarPanel::bgImg)
      .Field("fillImg", &LoadingBarPanel::fillImg)
      .Field("loadText", &LoadingBarPanel::loadText)
      .Field("loadSpeed", &LoadingBarPanel::loadSpeed);
}

}  // namespace hc
