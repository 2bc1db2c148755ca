/*
 * Gives a UI Image its Chinese or English sprite, looking the Image up on first need and keeping
 * it in mImage.
 */
#include "lang/LanguageImageComponent.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

namespace hc {

void LanguageImageComponent::ChangLanguage(Language language) {
  // An Image set in the scene wins; while none is found, each call looks again and ends in the
  // warning.
  if (!mImage) mImage = GetComponent<eng::Image>();
  eng::Image* image = mImage.get();
  if (!image) {
    eng::Log::Warning("LanguageImageComponent on \"", name(), "\": no Image on the object");
    return;
  }
  image->sprite = language == Language::Chinese ? ChineseSprite : EnglishSprite;
}

void LanguageImageComponent::Reflect(eng::TypeBuilder<LanguageImageComponent>& t) {
  t.Field("mImage", &LanguageImageComponent::mImage)
      .Field("ChineseSprite", &LanguageImageComponent::ChineseSprite)
      .Field("EnglishSprite", &LanguageImageComponent::EnglishSprite);
}

}  // namespace hc
