#pragma once
// The language the bridge shows player texts in (alerts, the e-mail label):
// the game's one current language (LanguageManager::mLanguage, which the
// run's language manager chooses at the first scene), so alerts and the
// localized labels never disagree.
#include <functional>

#include "lang/Language.h"

namespace hc {

Language CurrentLanguage();
/// Replaces where the current language comes from (null restores the default).
void SetCurrentLanguageSource(std::function<Language()> source);

}  // namespace hc
