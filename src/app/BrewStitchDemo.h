#pragma once
// BrewStitchDemo: the demo player's steps for the stitching and the
// magic-potion panels, and for the potion flask that opens its panel with a
// touch. Stitching: the finger goes down on each stitch line's start dot,
// waits for the needle to come, and draws the line to its end ring. Potion:
// one wrong flask first (the brew spoils and a new recipe is drawn), then
// each flask the recipe card asks for is dragged onto the blender. Then the
// close button. Everything goes through the demo finger of its Autoplay.
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

namespace hc {

class Autoplay;
class ClickItem;
class LevelManager;

class BrewStitchDemo {
 public:
  explicit BrewStitchDemo(Autoplay& player) : player_(player) {}

  /// The open popup is the stitching or the magic-potion panel.
  static bool IsGamePanel(const eng::SceneObject* popup);
  /// Plays the panel through and closes it.
  eng::Routine Play(eng::Ref<eng::SceneObject> panel, eng::Ref<LevelManager> level);
  /// A tool of the current phase that opens its mini-game with a touch, not yet won.
  static ClickItem* NextClickTool(LevelManager& lm);

 private:
  eng::Routine Stitch(eng::Ref<eng::SceneObject> panel);
  eng::Routine Brew(eng::Ref<eng::SceneObject> panel);
  eng::Routine Close(eng::Ref<eng::SceneObject> panel, eng::Ref<LevelManager> level);
  Autoplay& player_;
};

}  // namespace hc
