#pragma once
// MiniGameDemo: the demo player's steps for the special tools, one per kind.
// A popup that opens gets a tap on one of its choices (a different one each
// time), a side tool is dropped on its spot and let fly, a taping tool is
// dropped on each spot and tapped until it is taped, and the decorations are
// chosen in their popups and put on the patient. Every step drives the demo
// finger of its Autoplay through the same input as a real finger and taps
// the visible control a child would tap; the scene is read only to see what
// is on screen and what is left.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "app/PanelGamesDemo.h"
#include "app/BrewStitchDemo.h"

namespace hc {

class Autoplay;
class LevelManager;
class SideTool;
class StickerTool;
class TapingItem;

class MiniGameDemo {
 public:
  explicit MiniGameDemo(Autoplay& player) : player_(player), panels_(player), brewStitch_(player) {}

  /// A new level: every side tool and decoration may be used again.
  void NewLevel();

  /// A popup of the play scene is open.
  static bool PopupOpen(const LevelManager& lm);
  /// Taps one of the open popup's choices (or its close button) once it has
  /// opened; a mini-game panel is played through first.
  eng::Routine AnswerPopup(eng::Ref<LevelManager> level);
  /// The steps for the mini-game panels.
  PanelGamesDemo& panels() { return panels_; }

  /// A side tool not used yet in this level whose spot is on screen and ready.
  SideTool* NextSideTool(LevelManager& lm);
  eng::Routine UseSideTool(eng::Ref<SideTool> tool, eng::Ref<LevelManager> level);

  /// A taping tool of the current phase with a spot left to tape.
  TapingItem* NextTapingTool(LevelManager& lm) const;
  eng::Routine UseTapingTool(eng::Ref<TapingItem> tool, eng::Ref<LevelManager> level);

  /// A decoration tool (sticker or brush) not used yet in this level.
  StickerTool* NextDecoration(LevelManager& lm);
  eng::Routine Decorate(eng::Ref<StickerTool> tool, eng::Ref<LevelManager> level);

  /// The tool is no dressing, or the steps its dressing waits for are done.
  static bool DressingReady(const eng::SceneObject& tool);
  /// A rotten tooth whose new tooth has been chosen already (the clamp goes to the other one).
  static bool AlreadyChosen(const LevelManager& lm, const eng::SceneObject* spot);

 private:
  bool Used(const eng::Object* tool) const;
  /// Puts the finger down and gives the press two frames to pick the tool up.
  eng::Routine PressOn(eng::Vec2 at);
  eng::Routine WaitWhileBusy(eng::Ref<LevelManager> level, eng::SceneObject* tool, float seconds);
  Autoplay& player_;
  PanelGamesDemo panels_;
  BrewStitchDemo brewStitch_;
  std::vector<const eng::Object*> used_;  // identities only, never dereferenced
  int choice_ = 0;
};

}  // namespace hc
