#pragma once
// LoadScene: the loading scene before the play scene. On its first update it
// closes the panels the previous screen left (win, lost, pause, level, main
// menu, in-game), runs the loading panel and then loads "GameScene".
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

/// The loading scenes' shared run: `next` is loaded when the bar is full;
/// `logLevel` writes the level to be played first.
void RunLoadingScene(const char* next, bool logLevel);

class LoadScene : public eng::Component {
 public:
  void Start() override;
  static void Reflect(eng::TypeBuilder<LoadScene>& t);
};

}  // namespace hc
