#pragma once
// JPPDetails: the in-game view of the privacy policy text. The receiver makes
// it at start-up (Prefabs/DPrivacyPolicy) and keeps it for the run. `show`
// asks the host for the text ("YinSiZhengCeVal"); the answer fills the view
// (the host's "-1" keeps the game's own text) and opens it at the top.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Button;
class ScrollRect;
class Text;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class JPPDetails : public eng::Component {
 public:
  // --- fields in declaration order (scene data)
  eng::Ref<eng::Text> contetText;
  eng::Ref<eng::SceneObject> View;
  eng::Ref<eng::ScrollRect> scrollView;
  eng::Ref<eng::Button> closeBtn;

  /// The view of the run (null while none exists).
  static JPPDetails* Current();

  /// Asks the host for the text, then shows it.
  void show();
  void hide();
  /// The host's answer: fills the text (unless "-1"), shows the view at the top.
  void OnText(const std::string& text);
  bool shown() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::TypeBuilder<JPPDetails>& t);
};

}  // namespace hc
