#pragma once
// GirdImg: the prize picture of one nine-grid box (coins or brawns), hidden
// at scale 0 until its box is opened, then grown into view.
#include <cstdint>

#include "engine/core/Component.h"

namespace eng {
class Image;
class Text;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class GirdImg : public eng::Component {
 public:
  int32_t id = 0;
  /// 1 coins, 2 brawns.
  int32_t type = 1;
  /// 0 hidden, 1 shown.
  int32_t state = 0;
  eng::Ref<eng::Image> reward;
  /// The prize's amount under the picture (scene data; optional).
  eng::Ref<eng::Text> amountText;

  static constexpr float kGrowSeconds = 1.0f;

  /// Takes its picture from the panel above it; shows at once when opened.
  void InitItem();
  /// Scales the picture to 1 over 1 s of real time.
  void ShowImg();

  static void Reflect(eng::TypeBuilder<GirdImg>& t);
};

}  // namespace hc
