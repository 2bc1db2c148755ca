#pragma once
// MsgPanel: a general message box. Callers open it, write `message` and may
// set a confirm action with OnOkClick; the action belongs to this panel object.
#include "shell/BasePanel.h"

namespace eng {
class Text;
}

namespace hc {

class MsgPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "MsgPanel";

  eng::Ref<eng::Text> message;
  eng::Ref<eng::Button> okBtm, noBtn;
  std::function<void()> okAction;

  void Init() override;
  void ShowPanel() override;
  void OnOkClick(std::function<void()> aciton) { okAction = std::move(aciton); }
  /// Writes the message text (none when the resource has no text).
  void SetMessage(const std::string& text);

  static void Reflect(eng::TypeBuilder<MsgPanel>& t);
};

}  // namespace hc
