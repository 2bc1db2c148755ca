/*
 * Puts a hold-to-confirm check in front of an action. Ask shows the panel and stores two
 * callbacks; holding the button uses the first and closing uses the second, and both are cleared
 * whichever way it ends.
 */
#include "shell/ParentalGatePanel.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "shell/HoldToConfirm.h"
#include "shell/UIManager.h"

namespace hc {

void ParentalGatePanel::Ask(std::function<void()> onPass, std::function<void()> onGiveUp) {
  auto* gate = UIManager::instance().ShowPanel<ParentalGatePanel>();
  if (!gate) {
    // Without the check's resource no video may start from a window.
    eng::Log::Error("parental gate: the panel cannot be shown; the video is not requested");
    if (onGiveUp) onGiveUp();
    return;
  }
  // A check still open for an earlier ask is given up for it.
  if (auto earlier = std::move(gate->onGiveUp_)) earlier();
  // Stored only after the earlier give-up has run, so that callback cannot overwrite the new pair.
  gate->onPass_ = std::move(onPass);
  gate->onGiveUp_ = std::move(onGiveUp);
}

void ParentalGatePanel::Init() {
  if (auto* hold = holdBtn.get()) {
    hold->onConfirmed.Connect(this, [this] {
      eng::Log::Info("家长验证通过");
      auto pass = std::move(onPass_);
      // A moved-from std::function has no guaranteed state, so it is emptied explicitly. Both
      // members are cleared before the panel hides and `pass` runs, which lets `pass` open a new
      // check without triggering an old give-up.
      onPass_ = nullptr;
      onGiveUp_ = nullptr;
      UIManager::instance().HidePanel<ParentalGatePanel>();
      ClickSound();
      if (pass) pass();
    });
  } else {
    eng::Log::Warning("面板 ParentalGatePanel: no hold button in the resource");
  }
  Bind(closeBtn, "closeBtn", [this] {
    eng::Log::Info("家长验证取消");
    onPass_ = nullptr;
    auto giveUp = std::move(onGiveUp_);
    onGiveUp_ = nullptr;
    if (giveUp) giveUp();
    UIManager::instance().HidePanel<ParentalGatePanel>();
    ClickSound();
  });
}

void ParentalGatePanel::Reflect(eng::TypeBuilder<ParentalGatePanel>& t) {
  t.Inherit<BasePanel>().Field("holdBtn", &ParentalGatePanel::holdBtn).Field("closeBtn", &ParentalGatePanel::closeBtn);
}

}  // namespace hc
