#include "bridge/CurrentLanguage.h"

#include "engine/platform/Application.h"
#include "lang/LanguageManager.h"

namespace hc {
namespace {
std::function<Language()>& Source() {
  static std::function<Language()> source;
  return source;
}
}  // namespace

Language CurrentLanguage() {
  if (Source()) return Source()();
  if (LanguageManager::isLoad) return LanguageManager::mLanguage;
  return LanguageFor(eng::Application::systemLanguage());
}

void SetCurrentLanguageSource(std::function<Language()> source) { Source() = std::move(source); }

}  // namespace hc
