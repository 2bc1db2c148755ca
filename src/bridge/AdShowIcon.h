#pragma once
// AdShowIcon: An ad icon shown only where the channel allows ad icons.
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class AdShowIcon : public eng::Component {
 public:
  /// Shows or hides this component's own object.
  void ChengeShow(bool show);
  void Start() override;
  static void Reflect(eng::TypeBuilder<AdShowIcon>& t);
};

}  // namespace hc
