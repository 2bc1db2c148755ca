#include "bridge/AdBtnAnime.h"

#include "engine/data/Reflect.h"

namespace hc {

void AdBtnAnime::Reflect(eng::TypeBuilder<AdBtnAnime>& t) { t.Field("fadeTime", &AdBtnAnime::fadeTime); }

void AdBtnAnime::Start() {
  sequence = eng::Tween::Sequence();
  sequence.Append(eng::Tween::Rotate(gameObject(), {0, 0, 20}, fadeTime).SetEase(eng::Ease::Linear))
      .SetLoops(-1, eng::LoopType::Yoyo)
      .SetUpdate(true)
      .SetAutoKill(false)
      .SetTarget(gameObject());
}

// The endless swing goes with its button, never left running on a destroyed one.
void AdBtnAnime::OnDestroy() { sequence.Kill(); }

}  // namespace hc
