#pragma once
// GameScene: the play scene's start-up component. When it is created it opens
// the in-game panel with a fresh count, and checks that the level controller
// (created before it) set its level up; if not, the start failed and the
// player goes back to the menu with the brawn returned. Its two references are
// read by the touch-button manager (the scene's event system) and by that check.
#include "engine/core/Component.h"

namespace eng {
class EventSystem;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class LevelManager;

class GameScene : public eng::Component {
 public:
  eng::Ref<eng::EventSystem> gameEventSystem;
  eng::Ref<LevelManager> levelManager;

  void Awake() override;
  static void Reflect(eng::TypeBuilder<GameScene>& t);
};

}  // namespace hc
