#pragma once
// TargetItem: data on a target spot: the images that receive the pictures a
// tool chooses for the spot (a plaster, a filling, a sticker).
#include "engine/core/Component.h"

namespace eng {
class Image;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class TargetItem : public eng::Component {
 public:
  eng::Ref<eng::Image> imageHolderForAnimatedSprite;
  eng::Ref<eng::Image> imageHolderForAnimatedSprite2;
  static void Reflect(eng::TypeBuilder<TargetItem>& t);
};

}  // namespace hc
