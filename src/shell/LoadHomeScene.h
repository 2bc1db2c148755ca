#pragma once
// LoadHomeScene: the loading scene on the way home: the same run as
// LoadScene, then "MenuScene".
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class LoadHomeScene : public eng::Component {
 public:
  void Start() override;
  static void Reflect(eng::TypeBuilder<LoadHomeScene>& t);
};

}  // namespace hc
