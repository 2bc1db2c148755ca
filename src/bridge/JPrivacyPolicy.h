#pragma once
// JPrivacyPolicy: the gate of the scene "JPrivacyPolicy", for hosts that show
// the consent page themselves. It holds no consent screen: when it starts it
// leaves for the game's start scene, and while it exists the host's
// callSHowPP either enters the game ("jump") or loads this scene again.
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class JPrivacyPolicy : public eng::Component {
 public:
  static constexpr const char* kSceneName = "JPrivacyPolicy";

  /// The host's policy page.
  void showPP();
  /// The host's quit dialog.
  void onExit();
  /// Stores the acceptance (as the gate does), then openGame.
  void onEnter();
  /// Loads the start scene (build position 1).
  void openGame();
  /// Loads the scene "JPrivacyPolicy".
  void showPPScene();

  void Awake() override;
  void Start() override;
  static void Reflect(eng::TypeBuilder<JPrivacyPolicy>& t);
};

}  // namespace hc
