#pragma once
// AdShowTurn: An entry hidden on the channels of the oppo family.
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class AdShowTurn : public eng::Component {
 public:
  /// Shows or hides this component's own object.
  void ChengeShow(bool show);
  void Start() override;
  static void Reflect(eng::TypeBuilder<AdShowTurn>& t);
};

}  // namespace hc
