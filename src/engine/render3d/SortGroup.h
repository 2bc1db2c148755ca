#pragma once
// SortGroup: the boxes and sprites below this object are the parts of one
// model (a vehicle of several boxes). Among other objects the model is
// drawn as one, by the middle of its parts; among themselves the parts are
// ordered by the planes that part them: when a face plane of one has the
// other wholly on its outer side, the one the camera is on the side of is
// drawn last. Only parts that sink into each other, and no plane parts,
// fall back to the distance of their middles, so a model built of parts
// that touch without crossing is drawn right from every side. Every pair of
// parts is compared each frame: meant for a model of a few dozen parts, not
// for a whole town.
#include <vector>

#include "engine/core/Component.h"

namespace eng {

template <class T> class TypeBuilder;

class SortGroup : public Component {
 public:
  /// How far (world units) a part may sink into a plane and still count as beside it.
  float tolerance = 0.03f;

  /// Enabled groups on active objects, in enable order.
  static const std::vector<SortGroup*>& All();

  void OnEnable() override;
  void OnDisable() override;
  ~SortGroup() override;
  static void Reflect(TypeBuilder<SortGroup>& t);
};

}  // namespace eng
