#pragma once
// ParentalGatePanel: the grown-up check shown before a rewarded video in a
// window: hold the button for three seconds to go on, or close to give up.
#include <functional>

#include "shell/BasePanel.h"

namespace hc {

class HoldToConfirm;

class ParentalGatePanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "ParentalGatePanel";

  eng::Ref<HoldToConfirm> holdBtn;
  eng::Ref<eng::Button> closeBtn;

  /// Opens the check; `onPass` runs once when a grown-up has held the button,
  /// `onGiveUp` when the check is closed instead (or cannot be shown).
  static void Ask(std::function<void()> onPass, std::function<void()> onGiveUp = {});

  void Init() override;
  static void Reflect(eng::TypeBuilder<ParentalGatePanel>& t);

 private:
  std::function<void()> onPass_;
  std::function<void()> onGiveUp_;
};

}  // namespace hc
