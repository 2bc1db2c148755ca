/*
 * Maps device languages, locale names and short codes onto the game's two languages. A locale name
 * is first turned into a device language and then goes through the same switch, so both routes
 * agree.
 */
#include "lang/Language.h"

#include "lang/LanguageManager.h"

namespace hc {

const char* LanguageName(Language language) { return language == Language::Chinese ? "Chinese" : "English"; }

Language LanguageFor(eng::SystemLanguage system) {
  switch (system) {
    case eng::SystemLanguage::Chinese:
    case eng::SystemLanguage::ChineseSimplified:
    case eng::SystemLanguage::ChineseTraditional:
      return Language::Chinese;
    default:
      return Language::English;
  }
}

Language LanguageForLocale(const std::string& locale) {
  return LanguageFor(eng::Application::LanguageFromLocale(locale));
}

// The match is exact and case-sensitive: "EN" or "zh-CN" gives false. On false, out keeps the
// value the caller gave it.
bool ParseLanguageCode(const std::string& code, Language& out) {
  if (code == "en") {
    out = Language::English;
    return true;
  }
  if (code == "zh") {
    out = Language::Chinese;
    return true;
  }
  return false;
}

Language CurrentGameLanguage() { return LanguageManager::mLanguage; }

}  // namespace hc
