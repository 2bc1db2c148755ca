#include "shell/ParentalGatePanel.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "shell/HoldToConfirm.h"
#include "shell/UIManager.h"

namespace hc {

void ParentalGatePanel::Ask(std::function<void()> onPass) {
  auto* gate = UIManager::instance().ShowPanel<ParentalGatePanel>();
  if (!gate) {
    // Without the check's resource no video may start from a window.
    eng::Log::Error("parental gate: the panel cannot be shown; the video is not requested");
    return;
  }
  gate->onPass_ = std::move(onPass);
}

void ParentalGatePanel::Init() {
  if (auto* hold = holdBtn.get()) {
    hold->onConfirmed.Connect(this, [this] {
      eng::Log::Info("家长验证通过");
      auto pass = std::move(onPass_);
      onPass_ = nullptr;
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
    UIManager::instance().HidePanel<ParentalGatePanel>();
    ClickSound();
  });
}

void ParentalGatePanel::Reflect(eng::TypeBuilder<ParentalGatePanel>& t) {
  t.Inherit<BasePanel>().Field("holdBtn", &ParentalGatePanel::holdBtn).Field("closeBtn", &ParentalGatePanel::closeBtn);
}

}  // namespace hc
