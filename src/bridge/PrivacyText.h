#pragma once
// The game's own privacy policy text, in the current language: what the game
// stores on the device and what it sends. The desktop host's policy page and
// the in-game policy view show it.
#include <string>

namespace hc {

/// The resource "Privacy/PrivacyPolicy_zh" or "_en" by the current language;
/// a short fallback (logged) when the data folder lacks it.
std::string GamePrivacyPolicy();

}  // namespace hc
