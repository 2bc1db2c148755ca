#pragma once
// WearEquip: the outfits worn by the doctor's portrait: of `wears`, only the
// one in use ("CurrentWearNum", 0 to 3) shows; none when absent or out of range.
#include <vector>

#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class WearEquip : public eng::Component {
 public:
  std::vector<eng::Ref<eng::SceneObject>> wears;

  void Refresh();
  void Awake() override;
  void Start() override;
  static void Reflect(eng::TypeBuilder<WearEquip>& t);
};

}  // namespace hc
