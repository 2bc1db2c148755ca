#pragma once
// MenuManager: the play scene's menus and popups. One menu is shown at a time
// (ShowMenu), and one popup at a time (ShowPopUpMenu): a popup asked for while
// another is open is ignored, except the two video dialogs in a scene named
// "Level". The open and close animations run through each popup's Menu.
// Closing a popup does not unlock the tools; whoever closes it does.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class Menu;

class MenuManager : public eng::Component {
 public:
  eng::Ref<Menu> currentMenu;
  eng::Ref<Menu> currentPopUpMenu;
  std::vector<eng::Ref<eng::SceneObject>> disabledObjects;
  bool popupOpened = false;
  bool popupFullyOpened = false;
  eng::Ref<eng::SceneObject> hammersPopup, thermometersPopup, colorsPopup, stickersPopup;

  void EnableObject(eng::SceneObject* obj);
  void DisableObject(eng::SceneObject* obj);
  void ShowMenu(eng::SceneObject* menu);
  void CloseMenu(eng::SceneObject* menu);
  void ShowPopUpMenu(eng::SceneObject* menu);
  void ClosePopUpMenu(eng::SceneObject* menu);
  void ShowMessage(const std::string& message);
  void ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText);
  void ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText);
  void ShowPopUpMessageTitleText(const std::string& messageTitleText);
  void ShowPopUpDialogTitleText(const std::string& dialogTitleText);
  void ShowPopUpMessageCustomMessageText(const std::string& messageText);
  void ShowPopUpDialogCustomMessageText(const std::string& dialogMessageText);

  void Start() override;
  static void Reflect(eng::TypeBuilder<MenuManager>& t);

 private:
  static bool IsVideoDialog(const eng::SceneObject* menu);
  static bool InLevelScene();
  void SetMessageText(const char* path, const std::string& text);
  eng::SceneObject* MessageBox();
  eng::Routine FullyOpenedAfterDelay();
  eng::Routine HideRoutine(eng::Ref<eng::SceneObject> menu);
};

}  // namespace hc
