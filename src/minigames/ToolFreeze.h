#pragma once
// ToolFreeze: the movement lock of the special tools. Freezing disables the
// drag component of every tool of the play scene (the caller's own group, the
// tool bar, the outer items and the side tools), so nothing else can be picked
// up while a tool works on the patient; unfreezing enables them again and sends
// each one home. A video-locked tool stays locked, and a tool that keeps its
// place (a side tool at work, a taping tool on its spot) is left where it is.
namespace eng {
class SceneObject;
}

namespace hc {

class ToolFreeze {
 public:
  /// Freezes every tool; `group` is the caller's own group of tools (may be null).
  static void FreezeAll(eng::SceneObject* group);
  /// Unfreezes every tool and sends it home.
  static void UnfreezeAll(eng::SceneObject* group);
};

}  // namespace hc
