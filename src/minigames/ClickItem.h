#pragma once
// ClickItem: a tool that is a mini-game first. Until its mini-game is won a
// touch opens the mini-game's panel (the tool itself does not move); the
// mini-game's completion calls SwapGraphicsWhenMiniGameIsCompleted, and from
// then on it is an ordinary held tool with its real look.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class ClickItem : public eng::Component, public eng::PointerDownHandler {
 public:
  eng::Ref<eng::SceneObject> actualItemGraphics;  ///< the real look, with an animator
  eng::Ref<eng::SceneObject> miniGameNotPlayedGraphics;
  bool miniGameCompleted = false;
  eng::Ref<eng::SceneObject> miniGamePanel;

  void SwapGraphicsWhenMiniGameIsCompleted();

  void Awake() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  static void Reflect(eng::TypeBuilder<ClickItem>& t);
};

}  // namespace hc
