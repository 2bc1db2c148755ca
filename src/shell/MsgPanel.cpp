/*
 * Shows a message box whose ok button runs the stored action and then hides the box, while no only
 * hides it.
 */
#include "shell/MsgPanel.h"

#include "bridge/AdShow.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "shell/UIManager.h"

namespace hc {

void MsgPanel::Init() {
  Bind(okBtm, "okBtm", [this] {
    auto action = okAction;  // the action may close or reopen panels
    // With no action set, ok is a plain dismissal. The local copy stays valid even if the action
    // stores a new one through OnOkClick.
    if (action) action();
    UIManager::instance().HidePanel<MsgPanel>();
    ClickSound();
  });
  Bind(noBtn, "noBtn", [] {
    UIManager::instance().HidePanel<MsgPanel>();
    ClickSound();
  });
}

void MsgPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdInGame();
}

void MsgPanel::SetMessage(const std::string& text) {
  if (auto* m = message.get()) m->text = text;
}

void MsgPanel::Reflect(eng::TypeBuilder<MsgPanel>& t) {
  t.Inherit<BasePanel>().Field("message", &MsgPanel::message).Field("okBtm", &MsgPanel::okBtm).Field("noBtn", &MsgPanel::noBtn);
}

}  // namespace hc
