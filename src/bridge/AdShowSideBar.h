#pragma once
// AdShowSideBar: The side-card entry, shown only where the channel has a side card.
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class AdShowSideBar : public eng::Component {
 public:
  /// Shows or hides this component's own object.
  void ChengeShow(bool show);
  void Start() override;
  static void Reflect(eng::TypeBuilder<AdShowSideBar>& t);
};

}  // namespace hc
