#pragma once
// LanguageManager: holds the language of this launch and, after every scene
// load, tells every localized image and then every localized text that
// exists (active or not, persistent panels included) to show its variant.
//
// The first manager chooses the language from the device
// (eng::Application::systemLanguage(), which --lang replaces at start-up),
// survives scene changes and subscribes to the scene-loaded signal while it
// is created, so it also hears about the scene it came with. A later copy
// destroys itself.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "lang/Language.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

/// The developer shortcut (key R clears the whole settings store) exists only
/// in debug builds: on a player's keyboard it would erase every saved value.
#ifdef HC_DEBUG_BUILD
inline constexpr bool kStoreWipeKeyEnabled = true;
#else
inline constexpr bool kStoreWipeKeyEnabled = false;
#endif

/// Whether a frame on which R went down clears the store.
constexpr bool ShouldWipeStore(bool rWentDown, bool debugBuild = kStoreWipeKeyEnabled) { return rWentDown && debugBuild; }

class LanguageManager : public eng::Component {
 public:
  /// The current language; English until a manager chooses.
  static inline Language mLanguage = Language::English;
  /// Set by the first manager.
  static inline bool isLoad = false;

  /// Logs the language, then refreshes every LanguageImageComponent and then
  /// every LanguageTextComponent of the current engine, active or not.
  static void ChangLanguge();
  /// Scene-loaded handler.
  void loadedEve(eng::Scene* scene, eng::LoadSceneMode mode);

  /// The live manager, or null.
  static LanguageManager* instance() { return first_.get(); }

  void Awake() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<LanguageManager>& t);

 private:
  static inline eng::Ref<LanguageManager> first_;
};

/// Registers LanguageManager, LanguageTextComponent and LanguageImageComponent.
void RegisterLanguageComponents();

}  // namespace hc
