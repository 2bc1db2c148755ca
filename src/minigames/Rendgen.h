#pragma once
// Rendgen: the X-ray frame. As the frame is dragged over the patient, the
// bones picture (a child of the frame, clipped to the frame's screen) stays
// still on screen, so the frame's window shows the bones that lie under it.
//
// The bones stay at the origin of the frame's grandparent (the tool bar's
// origin for a tool of the bar), or on `bonesAnchor` when one is given, and
// keep that object's size while the frame is scaled (a grabbed tool grows).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class Rendgen : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> bonesImage;  ///< the bones picture, below the frame
  /// Where the bones stay (optional): the patient's place, so that they lie
  /// on the patient wherever the layout puts it.
  eng::Ref<eng::SceneObject> bonesAnchor;

  // --- run-time state
  bool holdingRendgen = false;
  eng::Vec3 rendgenStartPosition;  ///< the frame's local position at creation
  eng::Vec3 bonesStartPosition;    ///< the negated start position of the frame (the bones' place with nothing scaled)

  /// Puts the frame back at its start and the bones in their place; enables the frame's box.
  void SetStartPosition();
  /// Keeps the bones still on screen (after every other per-frame move of the frame).
  void MoveRendgen();

  void Awake() override;
  void LateUpdate() override { MoveRendgen(); }
  static void Reflect(eng::TypeBuilder<Rendgen>& t);
};

}  // namespace hc
