#pragma once
// UIManager: the panel framework's process-wide manager. Panels are built
// from the resource "UI/" + class name, parented under the persistent canvas
// "UI/Canvas", registered by class name, shown, handed out and destroyed when
// hidden. Every panel class names itself with `static constexpr const char*
// kPanelName` (the same string as its registered component type).
//
//   if (auto* level = hc::UIManager::instance().ShowPanel<hc::LevelPanel>()) ...
//   hc::UIManager::instance().HidePanel<hc::LevelPanel>();
//
// Main thread only. A missing resource makes ShowPanel/GetPanel return null
// with an error line; callers skip what needed the panel.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "shell/BasePanel.h"

namespace hc {

class UIManager {
 public:
  /// The single manager; the canvas is (re)built here whenever it is missing,
  /// which happens on first use and after the engine that held it is gone.
  static UIManager& instance();

  /// Root of the persistent canvas (null only when "UI/Canvas" cannot be loaded).
  eng::SceneObject* canvasTrans();

  // For observers (the demo player, state checks): these read what is there and
  // never build the canvas, so looking changes nothing in the scene.
  /// The canvas when it is built, else null.
  static eng::SceneObject* builtCanvas();
  /// The registered panel (null when none or when no canvas is built).
  static BasePanel* FindBuilt(std::string_view name);

  template <class T>
  T* ShowPanel() {
    return Checked<T>(Show(T::kPanelName));
  }
  /// The registered panel when it is a T; otherwise a new, hidden one.
  template <class T>
  T* GetPanel() {
    return Checked<T>(Get(T::kPanelName));
  }
  template <class T>
  void HidePanel() {
    Hide(T::kPanelName);
  }
  template <class T>
  bool IsRegistered() {
    return Find(T::kPanelName) != nullptr;
  }

  // --- by class name (the templates use these; tools and tests may too)
  BasePanel* Show(std::string_view name);
  BasePanel* Get(std::string_view name);
  void Hide(std::string_view name);
  /// The registered panel (null when none).
  BasePanel* Find(std::string_view name);
  /// Names of the registered panels (tests, logs).
  std::vector<std::string> RegisteredNames();

  static constexpr const char* kCanvasResource = "UI/Canvas";
  static std::string ResourceFor(std::string_view name) { return "UI/" + std::string(name); }

 private:
  UIManager() = default;
  /// The single manager as it stands, canvas or not.
  static UIManager& Storage();
  UIManager(const UIManager&) = delete;
  UIManager& operator=(const UIManager&) = delete;

  template <class T>
  static T* Checked(BasePanel* panel) {
    if (!panel) return nullptr;
    T* typed = dynamic_cast<T*>(panel);
    if (!typed) LogWrongType(panel, T::kPanelName);
    return typed;
  }
  static void LogWrongType(BasePanel* panel, const char* wanted);
  bool EnsureCanvas();
  /// Loads and instantiates the panel resource under the canvas and registers it.
  BasePanel* Create(std::string_view name);
  void DropGone();

  eng::Ref<eng::SceneObject> canvas_;
  std::map<std::string, eng::Ref<BasePanel>, std::less<>> panelDic_;
};

}  // namespace hc
