#pragma once
// FDYScene: a lucky-bag scene's start-up component; it opens FDYPanel.
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class FDYScene : public eng::Component {
 public:
  void Start() override;
  static void Reflect(eng::TypeBuilder<FDYScene>& t);
};

}  // namespace hc
