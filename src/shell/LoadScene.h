#pragma once
// LoadScene: the loading scene before the play scene. On its first update it
// closes the panels the previous screen left (win, lost, pause, level, main
// menu, in-game), runs the loading panel and then loads "GameScene".
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

/// The loading scenes' shared run on `owner`: `next` is loaded when the bar
/// is full. With `playScene` the level to be played is logged first, and a
/// play scene that does not come up (unknown, or it fails to build, so
/// `owner` is still there a frame later) is a failed start (PlaySceneFailed).
void RunLoadingScene(eng::Component& owner, const char* next, bool playScene);

class LoadScene : public eng::Component {
 public:
  void Start() override;
  /// After "GameScene" was asked for: a failed start unless this scene is gone within two frames.
  void WatchForTheSwap(const std::string& scene);
  static void Reflect(eng::TypeBuilder<LoadScene>& t);

 private:
  eng::Routine WatchRoutine(std::string scene);
};

}  // namespace hc
