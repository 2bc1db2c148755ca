#pragma once
// The language the bridge shows player texts in (alerts, the e-mail label):
// the language manager's once one has chosen, before that the device's
// (Chinese when the system language is Chinese, else English).
#include <functional>

#include "lang/Language.h"

namespace hc {

Language CurrentLanguage();
/// Replaces where the current language comes from (null restores the default).
void SetCurrentLanguageSource(std::function<Language()> source);

}  // namespace hc
