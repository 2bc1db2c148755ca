#pragma once
// GirdItem: the cover of one nine-grid box: closed (0) it shows the gift box,
// opened (1) it hides it.
#include <cstdint>

#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class GirdItem : public eng::Component {
 public:
  int32_t id = 0;
  int32_t state = 0;
  eng::Ref<eng::SceneObject> box;

  /// 1 hides the cover, 0 shows it; other values are only stored.
  void UpdateState(int32_t newState);
  void InitItem();
  /// The box pops open (it swells and fades), then its cover hides.
  void PopOpen();

  static void Reflect(eng::TypeBuilder<GirdItem>& t);
};

}  // namespace hc
