/*
 * Puts a grown-up check in front of rewarded video requests. RequestRewardedVideo wraps the
 * request in a closure for ParentalGate::Ask, which runs it at once when no check is required and
 * otherwise hands it to ParentalGatePanel. The mode is one shared setting, read again on each
 * request.
 */
#include "shell/RewardedVideo.h"

#include "bridge/ClientIdeSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "shell/ParentalGatePanel.h"

namespace hc {
namespace ParentalGate {
namespace {
Mode& Current() {
  static Mode m = Mode::Auto;
  return m;
}
}  // namespace

void SetMode(Mode m) { Current() = m; }
Mode mode() { return Current(); }
bool Required() {
  switch (Current()) {
    case Mode::Always: return true;
    case Mode::Never: return false;
    case Mode::Auto: break;
  }
  // Auto ends up here: a windowed run needs the check, a headless one does not.
  return !eng::Application::isHeadless();
}

void Ask(const std::string& what, std::function<void()> pass, std::function<void()> givenUp) {
  if (!Required()) {
    if (pass) pass();
    return;
  }
  eng::Log::Info("家长验证: ", what);
  ParentalGatePanel::Ask(std::move(pass), std::move(givenUp));
}

}  // namespace ParentalGate

namespace {

void SendRequest(const std::string& tag, std::function<void(bool)> done, VideoForm form) {
  // No owner: a reward must be granted even if the asking panel closed meanwhile.
  ClientIdeSystem::Control("ADShowVideo", tag, form == VideoForm::Test, ClientIdeSystem::BoolCallback([done](bool ok) {
                             if (done) done(ok);
                           }));
}

}  // namespace

void RequestRewardedVideo(const std::string& tag, std::function<void(bool)> done, std::function<void()> givenUp,
                          VideoForm form) {
  // The closure owns the tag and callback because the check may be answered after this call
  // returns. It moves the callback out, so it is good for one run.
  ParentalGate::Ask(
      "激励视频 " + tag, [tag, done = std::move(done), form]() mutable { SendRequest(tag, std::move(done), form); },
      std::move(givenUp));
}

}  // namespace hc
