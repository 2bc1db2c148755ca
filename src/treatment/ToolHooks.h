#pragma once
// Seams between the treatment core and the tool kinds built on top of it
// (taping, side and dressing tools, potion bottles, bone pieces, stickers).
// The drag component, the level controller and the held tool see those kinds
// only through these interfaces, so the core does not depend on them.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace hc {

/// Marks a component that makes its object a draggable tool: the drag
/// component only picks up objects that carry one (the held tool does).
class DraggableTool {
 public:
  virtual ~DraggableTool() = default;
  /// The tool moves itself or sits on a spot now (a side tool at work, a
  /// taping tool on its spot): the drag component neither follows the finger
  /// nor sends it home, whatever unlocks it meanwhile.
  virtual bool KeepsItsPlace() const { return false; }
};

/// The taping tool as the level controller and the drag component use it.
class TapingToolHooks : public DraggableTool {
 public:
  /// Start-up set-up run by the level controller after placing the tool.
  virtual void SetItemAwake() = 0;
  /// The full candidate target list (pruning destroys it with an unused tool).
  virtual std::vector<eng::Ref<eng::SceneObject>>& TapingTargets() = 0;
  /// swapItemGraphics: show the resting picture again once the tool is home.
  virtual void ShowRestingGraphics() = 0;
  /// Every drawn spot is taped.
  virtual bool CheckIfAllItemsAreFinished() const = 0;
};

/// A side tool: while it works the drag component leaves it where it is.
class SideToolHooks : public DraggableTool {
 public:
  virtual bool IsDoingWork() const = 0;
  bool KeepsItsPlace() const override { return IsDoingWork(); }
  /// The mouth opening gives the water-removal side tool its spot.
  virtual void SetTarget(eng::SceneObject* target) = 0;
};

/// The dressing component that may sit beside a held tool.
class DressingHooks {
 public:
  virtual ~DressingHooks() = default;
  virtual bool CheckIfLastTwoItemsAreFinished() = 0;
};

}  // namespace hc
