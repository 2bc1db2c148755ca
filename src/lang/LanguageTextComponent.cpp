/*
 * Fills a UI Text with the string of the current language. Enabling first rewrites ChineseText
 * through the replacement table and then shows the variant, while later refreshes only show it.
 * Line-break marks are converted on the way to the Text, so the stored strings keep them.
 */
#include "lang/LanguageTextComponent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "lang/LanguageManager.h"

namespace hc {

// Paired by index with DefaultTextArr2, so an entry added or moved here needs the same change
// there: "加载" at index 2 becomes "加载中".
std::vector<std::string> LanguageTextComponent::DefaultTextArr() {
  return {"对", "不", "加载", "戏", "附件", "范围"};
}

std::vector<std::string> LanguageTextComponent::DefaultTextArr2() {
  return {"确定", "取消", "加载中", "开始", "配件", "开始射击"};
}

std::string LanguageTextComponent::WithLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The bounds check lets a lone backslash at the very end be copied as it is. For example, the
    // characters a, backslash, n, b, * give a, break, b, break.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else if (text[i] == '*') {
      out += '\n';
    } else {
      out += text[i];
    }
  }
  return out;
}

void LanguageTextComponent::ReplaceLabel() {
  // Scene data may give tables of other lengths; only paired entries count.
  size_t n = std::min(TextArr.size(), TextArr2.size());
  // There is no break after a match, so a replaced label is still compared with later entries.
  // With the default tables no result is itself a key, so enabling again changes nothing.
  for (size_t i = 0; i < n; ++i)
    if (ChineseText == TextArr[i]) ChineseText = TextArr2[i];
}

void LanguageTextComponent::ChangLanguage(Language language) {
  if (!mText) mText = GetComponent<eng::Text>();
  eng::Text* text = mText.get();
  if (!text) {
    eng::Log::Warning("LanguageTextComponent on \"", name(), "\": no Text on the object");
    return;
  }
  const std::string& variant = language == Language::Chinese ? ChineseText : EnglishText;
  if (variant.empty()) return;
  text->text = WithLineBreaks(variant);
}

void LanguageTextComponent::OnEnable() {
  // Must come before ChangLanguage, or the old label would be shown until the next refresh.
  ReplaceLabel();
  ChangLanguage(LanguageManager::mLanguage);
}

void LanguageTextComponent::Reflect(eng::TypeBuilder<LanguageTextComponent>& t) {
  t.Field("mText", &LanguageTextComponent::mText)
      .Field("ChineseText", &LanguageTextComponent::ChineseText)
      .Field("EnglishText", &LanguageTextComponent::EnglishText)
      .Field("TextArr", &LanguageTextComponent::TextArr)
      .Field("TextArr2", &LanguageTextComponent::TextArr2);
}

}  // namespace hc
