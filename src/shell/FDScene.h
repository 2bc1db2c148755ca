#pragma once
// FDScene: a lucky-bag scene's start-up component; it opens FDPanel.
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class FDScene : public eng::Component {
 public:
  void Start() override;
  static void Reflect(eng::TypeBuilder<FDScene>& t);
};

}  // namespace hc
