#pragma once
// Language: the two languages the game speaks, and how the device's language
// maps onto them (any Chinese -> Chinese, everything else -> English).
#include <cstdint>
#include <string>

#include "engine/platform/Application.h"

namespace hc {

enum class Language : int32_t { English = 0, Chinese = 1 };

/// "English" or "Chinese".
const char* LanguageName(Language language);

/// Chinese, Simplified Chinese and Traditional Chinese give Chinese; anything else English.
Language LanguageFor(eng::SystemLanguage system);

/// The language for a locale name ("zh_CN.UTF-8", "zh-TW", "en_US", "" ...).
Language LanguageForLocale(const std::string& locale);

/// The --lang values: "en" or "zh"; false for anything else.
bool ParseLanguageCode(const std::string& code, Language& out);

/// The current language (LanguageManager::mLanguage), for code outside the shell.
Language CurrentGameLanguage();

}  // namespace hc
