#pragma once
// AdaptScreen: insets a frame by the channel's safe-area size (top and bottom
// in portrait, left and right in landscape).
#include <cstdint>

#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
class RectTransform;
}  // namespace eng

namespace hc {

class AdaptScreen : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> formTransForm;
  bool IsPortrait = false;
  int32_t hight = 0;
  int32_t width = 0;

  /// Insets the frame by `safeSize` canvas units (clamped, see bridge/SafeInset.h).
  void Inset(int32_t safeSize);
  void Start() override;
  static void Reflect(eng::TypeBuilder<AdaptScreen>& t);
};

}  // namespace hc
