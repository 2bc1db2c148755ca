#pragma once
// AdShowDesktop: The desktop-shortcut button, shown only while no shortcut is installed.
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class AdShowDesktop : public eng::Component {
 public:
  /// Shows or hides this component's own object.
  void ChengeShow(bool show);
  void Start() override;
  static void Reflect(eng::TypeBuilder<AdShowDesktop>& t);
};

}  // namespace hc
