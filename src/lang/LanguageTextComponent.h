#pragma once
// LanguageTextComponent: sits beside a UI Text and fills it with its Chinese
// or English string. "\n" written as two characters and "*" both become line
// breaks. When enabled, a Chinese label that is exactly one of TextArr's
// entries is first replaced, for good, by the matching TextArr2 entry.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "lang/Language.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class LanguageTextComponent : public eng::Component {
 public:
  /// The text to fill; the Text on the same object when not set.
  eng::Ref<eng::Text> mText;
  /// The variants; an empty one leaves the text as it is.
  std::string ChineseText;
  std::string EnglishText;
  /// Label replacement table: ChineseText equal to TextArr[i] becomes TextArr2[i].
  std::vector<std::string> TextArr = DefaultTextArr();
  std::vector<std::string> TextArr2 = DefaultTextArr2();

  static std::vector<std::string> DefaultTextArr();
  static std::vector<std::string> DefaultTextArr2();

  void ChangLanguage(Language language);
  /// Applies the replacement table to ChineseText (entries in order).
  void ReplaceLabel();
  /// "\\n" (backslash, n) and "*" become line breaks.
  static std::string WithLineBreaks(const std::string& text);

  void OnEnable() override;

  static void Reflect(eng::TypeBuilder<LanguageTextComponent>& t);
};

}  // namespace hc
