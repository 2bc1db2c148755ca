#pragma once
// Application and Screen: platform facts and quitting. Values are set by the
// app layer at start-up (from SDL, the locale and the command line).
#include <string>

#include "engine/core/Signal.h"
#include "engine/math/Math.h"

namespace eng {

enum class RuntimePlatform { Linux, Android, WebGL, Other };
enum class SystemLanguage { English, Chinese, ChineseSimplified, ChineseTraditional, Other };

namespace Application {
RuntimePlatform platform();
void SetPlatform(RuntimePlatform p);
/// From a locale name such as "zh_CN.UTF-8", "zh-TW", "en_US"; empty or unknown gives Other.
SystemLanguage LanguageFromLocale(const std::string& locale);
/// The device language: LC_ALL, LC_MESSAGES, LANG (in that order) unless overridden.
SystemLanguage systemLanguage();
void SetSystemLanguage(SystemLanguage lang);
void Quit();
bool quitRequested();
void ResetQuit();
bool isHeadless();
void SetHeadless(bool headless);
/// The folder the game keeps its own files in (the settings store's folder);
/// "" until the app sets it.
const std::string& persistentDataPath();
void SetPersistentDataPath(std::string folder);
}  // namespace Application

namespace Screen {
/// The game's screen in pixels: the window, or the part of it the game is
/// drawn in when the window's shape is outside the game's range (SdlPlatform).
int width();
int height();
/// Dots per inch; never 0 (96 when unknown).
float dpi();
/// Safe area in screen pixels, origin bottom-left.
Rect safeArea();
void Set(int width, int height, float dpi);
void SetSafeArea(Rect area);
/// Raised by Set when the size changes, with the new size already in place
/// (a window resized or maximised, a browser canvas resized).
Signal<>& resized();
}  // namespace Screen

}  // namespace eng
