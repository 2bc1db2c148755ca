#pragma once
// LanguageImageComponent: sits beside a UI Image and shows its Chinese or
// English picture. Refreshed by LanguageManager after scene loads only.
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "lang/Language.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class LanguageImageComponent : public eng::Component {
 public:
  /// The image to change; the Image on the same object when not set.
  eng::Ref<eng::Image> mImage;
  eng::AssetRef<eng::Sprite> ChineseSprite;
  eng::AssetRef<eng::Sprite> EnglishSprite;

  void ChangLanguage(Language language);

  static void Reflect(eng::TypeBuilder<LanguageImageComponent>& t);
};

}  // namespace hc
