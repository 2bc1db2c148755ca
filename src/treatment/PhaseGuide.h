#pragma once
// PhaseGuide: leads a child through the phases of a treatment that is done
// with held tools only. The held tools do not show the next-phase button
// themselves (mini-games do), so this shows it once every playable tool of
// the current phase is finished, and keeps the camera button of the last
// phase dimmed and inert until that phase is finished.
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class LevelManager;

class PhaseGuide : public eng::Component {
 public:
  /// Camera-button alpha while it waits for the last phase.
  float waitingCameraAlpha = 0.45f;

  /// Whether phase `phase` is finished: its count reached, or every placed,
  /// unlocked held tool of it has reported.
  static bool PhaseDone(const LevelManager& lm, int phase);

  void Update() override;
  static void Reflect(eng::TypeBuilder<PhaseGuide>& t);

 private:
  int shownForPhase_ = -1;
};

}  // namespace hc
