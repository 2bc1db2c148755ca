#pragma once
// DoctorLook: the doctor's portrait as the shops dress it: the coat in use
// (SkinShopPanel, "CurrentTulmoSkinNum") colours the coat picture, the role
// in use (ShopPanel, "CurrentSkinNum") gives the face. It follows every
// choice made while it is on screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"

namespace eng {
class Image;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class DoctorLook : public eng::Component {
 public:
  eng::Ref<eng::Image> coat;
  eng::Ref<eng::Image> head;
  std::vector<eng::Color> coatColors;                 // by coat id
  std::vector<eng::AssetRef<eng::Sprite>> heads;      // by role id

  void Refresh();
  void Awake() override;
  void OnEnable() override;
  static void Reflect(eng::TypeBuilder<DoctorLook>& t);
};

}  // namespace hc
