#pragma once
// SceneLighting: the light and fog of the 3D world pass. One per scene; the
// first enabled one counts, and without one the pass uses these defaults.
// A face's colour is scaled by ambient + (1 - ambient) * max(0, n . -direction),
// then blended toward fogColor from fogStart to fogEnd (fogEnd <= fogStart:
// no fog). Sprites are tinted toward the fog colour the same way.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

template <class T> class TypeBuilder;

class SceneLighting : public Component {
 public:
  Vec3 direction{0.35f, -1, 0.45f};  // the way the light travels
  float ambient = 0.6f;
  Color fogColor{0.8f, 0.92f, 1, 1};
  float fogStart = 0;
  float fogEnd = 0;

  /// The first enabled lighting on an active object (null: defaults).
  static const SceneLighting* Current();

  void OnEnable() override;
  void OnDisable() override;
  ~SceneLighting() override;
  static void Reflect(TypeBuilder<SceneLighting>& t);
};

/// Registers BoxRenderer and SceneLighting and installs the perspective world pass.
void RegisterRender3DComponents();

}  // namespace eng
