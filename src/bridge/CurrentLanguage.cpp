#include "bridge/CurrentLanguage.h"

#include "lang/Language.h"

namespace hc {
namespace {
std::function<Language()>& Source() {
  static std::function<Language()> source;
  return source;
}
}  // namespace

Language CurrentLanguage() {
  if (Source()) return Source()();
  // One reader of the language for alerts and labels alike.
  return CurrentGameLanguage();
}

void SetCurrentLanguageSource(std::function<Language()> source) { Source() = std::move(source); }

}  // namespace hc
