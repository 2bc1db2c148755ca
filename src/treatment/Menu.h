#pragma once
// Menu: every in-scene menu and popup carries one. Its animator's bool
// "IsOpen" drives the open and close animations; the close clip ends with
// the event ResetObject, which hides the menu.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Animator;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class Menu : public eng::Component {
 public:
  eng::Ref<eng::Animator> _animtor;

  bool IsOpen() const;
  void SetIsOpen(bool open);
  /// End of the close animation: hide the menu.
  void ResetObject();
  /// Hides the scene object of that name when it is shown.
  void DisableObject(const std::string& gameObjectName);

  void Awake() override;
  static void Reflect(eng::TypeBuilder<Menu>& t);
};

/// Animation-event helper: removes its own object or its parent.
class GameObjectEvents : public eng::Component {
 public:
  void DestroyGameObject();
  void DestroyParentGameObject();
  static void Reflect(eng::TypeBuilder<GameObjectEvents>& t);
};

}  // namespace hc
