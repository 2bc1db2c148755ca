#pragma once
// ClickItem: a tool that is a mini-game first. Until its mini-game is won a
// touch opens the mini-game's panel (the tool itself does not move); the
// mini-game's completion calls SwapGraphicsWhenMiniGameIsCompleted, and from
// then on it is an ordinary held tool with its real look. Until then it keeps
// its place whatever unlocks the tools (a taping tool's unfreeze, a popup's).
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "treatment/ToolHooks.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class ClickItem : public eng::Component, public DraggableTool, public eng::PointerDownHandler {
 public:
  eng::Ref<eng::SceneObject> actualItemGraphics;  ///< the real look, with an animator
  eng::Ref<eng::SceneObject> miniGameNotPlayedGraphics;
  bool miniGameCompleted = false;
  eng::Ref<eng::SceneObject> miniGamePanel;

  void SwapGraphicsWhenMiniGameIsCompleted();
  /// Before its mini-game is won the drag component never moves it.
  bool KeepsItsPlace() const override { return !miniGameCompleted; }

  void Awake() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  static void Reflect(eng::TypeBuilder<ClickItem>& t);
};

}  // namespace hc
