#pragma once
// AdBtnAnime: the endless swing of an ad button, to 20 degrees and back on
// unscaled time.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class AdBtnAnime : public eng::Component {
 public:
  float fadeTime = 1.0f;
  eng::SequenceHandle sequence;

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::TypeBuilder<AdBtnAnime>& t);
};

}  // namespace hc
