#pragma once
// StartScene: the start scene's start-up component. On its first update it
// resets the time scale, gives the music and sound switches their first-run
// value, starts the background music and opens the start panel.
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class StartScene : public eng::Component {
 public:
  void Start() override;
  static void Reflect(eng::TypeBuilder<StartScene>& t);
};

}  // namespace hc
