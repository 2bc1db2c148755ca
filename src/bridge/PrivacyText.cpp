/*
 * Loads the policy resource for the current language, with English for every language but Chinese.
 * A missing or empty resource is logged, and a short text in both languages goes to
 * AdShow::AdFanYi instead.
 */
#include "bridge/PrivacyText.h"

#include "bridge/AdShow.h"
#include "bridge/CurrentLanguage.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace hc {

std::string GamePrivacyPolicy() {
  const bool zh = CurrentLanguage() == Language::Chinese;
  auto text = eng::Resources::Load<eng::TextAsset>(zh ? "Privacy/PrivacyPolicy_zh" : "Privacy/PrivacyPolicy_en");
  if (text && !text->text.empty()) return text->text;
  eng::Log::Error("the privacy policy text is missing from the data folder (Privacy/PrivacyPolicy_*.txt)");
  return AdShow::AdFanYi("本游戏只在本设备上保存游戏进度。电脑版不会向任何地方发送任何关于你的内容。",
                         "The game keeps its progress only on this device. The desktop game sends nothing about you anywhere.");
}

}  // namespace hc
