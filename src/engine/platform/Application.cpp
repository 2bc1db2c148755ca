/*
 * Keeps platform facts such as screen size, language and the wish to quit in one process-wide
 * record, which the setters write and the getters read. Quit merely raises a flag, so the code
 * that runs the loop has to poll quitRequested and stop. Screen::Set also notifies listeners,
 * through the resized signal.
 */
#include "engine/platform/Application.h"

#include <cstdlib>
#include <optional>
#include <utility>

namespace eng {
namespace {
struct PlatformState {
#ifdef __EMSCRIPTEN__
  RuntimePlatform platform = RuntimePlatform::WebGL;
#else
  RuntimePlatform platform = RuntimePlatform::Linux;
#endif
  std::optional<SystemLanguage> language;
  bool quit = false;
  bool headless = false;
  int width = 1280, height = 720;
  float dpi = 96;
  // While unset, safeArea is worked out from the current size and follows a resize; a value that
  // was set stays until it is set again.
  std::optional<Rect> safe;
  std::string dataPath;
};
PlatformState& S() {
  static PlatformState s;
  return s;
}
}  // namespace

namespace Application {
RuntimePlatform platform() { return S().platform; }
void SetPlatform(RuntimePlatform p) { S().platform = p; }

SystemLanguage LanguageFromLocale(const std::string& locale) {
  if (locale.size() < 2) return SystemLanguage::Other;
  std::string lang = locale.substr(0, 2);
  for (auto& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lang == "zh") {
    // Skips the language and one separator: "zh_CN.UTF-8" leaves "CN.UTF-8", "zh-Hant-TW" leaves
    // "HANT-TW" once upper-cased, and a bare "zh" leaves nothing and ends as plain Chinese.
    std::string rest = locale.size() > 3 ? locale.substr(3) : "";
    for (auto& c : rest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (rest.starts_with("TW") || rest.starts_with("HK") || rest.starts_with("MO") || rest.starts_with("HANT"))
      return SystemLanguage::ChineseTraditional;
    if (rest.starts_with("CN") || rest.starts_with("SG") || rest.starts_with("HANS")) return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
  }
  if (lang == "en") return SystemLanguage::English;
  return SystemLanguage::Other;
}

SystemLanguage systemLanguage() {
  if (S().language) return *S().language;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // The first variable that is not empty decides, even if it yields Other: LC_ALL=C hides
    // LANG=en_US.
    if (v && *v) return LanguageFromLocale(v);
  }
  return SystemLanguage::Other;
}
void SetSystemLanguage(SystemLanguage lang) { S().language = lang; }
void Quit() { S().quit = true; }
bool quitRequested() { return S().quit; }
void ResetQuit() { S().quit = false; }
bool isHeadless() { return S().headless; }
void SetHeadless(bool h) { S().headless = h; }
const std::string& persistentDataPath() { return S().dataPath; }
void SetPersistentDataPath(std::string folder) { S().dataPath = std::move(folder); }
}  // namespace Application

namespace Screen {
int width() { return S().width; }
int height() { return S().height; }
float dpi() { return S().dpi > 0 ? S().dpi : 96.0f; }
Rect safeArea() {
  return S().safe ? *S().safe : Rect(0, 0, static_cast<float>(S().width), static_cast<float>(S().height));
}
void Set(int w, int h, float d) {
  const int oldW = S().width, oldH = S().height;
  S().width = w > 0 ? w : 1;
  S().height = h > 0 ? h : 1;
  S().dpi = d > 0 ? d : 96.0f;
  // Compares the stored sizes, after clamping, so repeating a size or changing the dpi alone
  // raises nothing.
  if (S().width != oldW || S().height != oldH) resized().Emit();
}
Signal<>& resized() {
  static Signal<> signal;
  return signal;
}
void SetSafeArea(Rect a) { S().safe = a; }
}  // namespace Screen

}  // namespace eng
