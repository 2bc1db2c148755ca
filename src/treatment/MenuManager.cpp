/*
 * Shows and hides menus and popups, and decides whether a new popup may open. Opening a popup sets
 * popupOpened at once and popupFullyOpened after a delay; while either is set, ShowPopUpMenu turns
 * down further ones, video dialogs in the "Level" scene aside. Closing runs as a routine that lets
 * the animation play, hides the object and only then frees the way for the next popup. The message
 * calls write their texts into one fixed box and open it through the same gate.
 */
#include "treatment/MenuManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "treatment/Menu.h"

namespace hc {
namespace {

constexpr const char* kMessageBox = "PopUps/PopUpMessage";
constexpr const char* kHeader = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessage = "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

Menu* MenuOf(eng::SceneObject* obj) { return obj ? obj->GetComponent<Menu>() : nullptr; }

// Objects without a Menu are allowed: they are still shown and hidden, just without an animation.
void Open(Menu* m, bool open) {
  if (m) m->SetIsOpen(open);
}

}  // namespace

void MenuManager::Start() {
  for (auto& obj : disabledObjects)
    if (obj) obj->SetActive(false);
  popupOpened = popupFullyOpened = false;
}

void MenuManager::EnableObject(eng::SceneObject* obj) {
  if (obj && !obj->activeSelf()) obj->SetActive(true);
}

void MenuManager::DisableObject(eng::SceneObject* obj) {
  eng::Log::Info("Disable Object");
  if (obj && obj->activeSelf()) obj->SetActive(false);
}

// The previous menu is deactivated in the same call, so the switch does not wait for its close
// animation. A null menu only closes the current one.
void MenuManager::ShowMenu(eng::SceneObject* menu) {
  eng::Log::Info("ShowMwnu   ", menu ? menu->name() : std::string("null"));
  if (Menu* current = currentMenu.get()) {
    current->SetIsOpen(false);
    current->gameObject()->SetActive(false);
  }
  if (!menu) return;
  currentMenu = MenuOf(menu);
  menu->SetActive(true);
  Open(currentMenu.get(), true);
}

void MenuManager::CloseMenu(eng::SceneObject* menu) {
  eng::Log::Info("CloseMenu");
  if (!menu) return;
  Open(MenuOf(menu), false);
  menu->SetActive(false);
}

bool MenuManager::IsVideoDialog(const eng::SceneObject* menu) {
  return menu && (menu->name() == "VideoNotAvailable" || menu->name() == "WatchVideoDialog");
}

bool MenuManager::InLevelScene() {
  eng::Engine* e = eng::Engine::Current();
  return e && e->activeScene() && e->activeScene()->name() == "Level";
}

void MenuManager::ShowPopUpMenu(eng::SceneObject* menu) {
  if (!menu) {
    eng::Log::Warning("ShowPopUpMenu: no popup given");
    return;
  }
  // Both flags have to be clear, so a second popup is dropped, not queued.
  if (!popupOpened && !popupFullyOpened) {
    eng::Log::Info("ShowPopUpMenu ", menu->name());
    popupOpened = true;
    menu->SetActive(true);
    currentPopUpMenu = MenuOf(menu);
    Open(currentPopUpMenu.get(), true);
    StartRoutine(FullyOpenedAfterDelay());
  }
  // The video dialogs may open over a chooser popup, without touching the flags.
  if (IsVideoDialog(menu) && InLevelScene()) {
    menu->SetActive(true);
    currentPopUpMenu = MenuOf(menu);
    Open(currentPopUpMenu.get(), true);
  }
}

eng::Routine MenuManager::FullyOpenedAfterDelay() {
  co_await eng::WaitSeconds(1.2f);
  // The popup may have been closed during the wait; popupOpened is then false and the late timer
  // must not mark it as open.
  if (popupOpened) popupFullyOpened = true;
}

// Returns before the popup is gone. The flags stay set until the routine's wait is over, so an
// ordinary popup asked for right after this call is still ignored.
void MenuManager::ClosePopUpMenu(eng::SceneObject* menu) {
  eng::Log::Info("ClosePopUpMenu");
  if (!menu) return;
  StartRoutine(HideRoutine(menu));
}

eng::Routine MenuManager::HideRoutine(eng::Ref<eng::SceneObject> menu) {
  Open(MenuOf(menu.get()), false);
  // Leaves the close animation time to play before the object is hidden. A name that contains
  // "NailPanel" anywhere gets the shorter wait.
  co_await eng::WaitSeconds(menu->name().find("NailPanel") != std::string::npos ? 0.2f : 0.3f);
  // The object can be destroyed during the wait, which is why the routine holds a handle and tests
  // it again.
  if (!menu) co_return;
  if (IsVideoDialog(menu.get()) && InLevelScene()) {
    eng::SceneObject* under = nullptr;
    // Takes the first chooser popup still shown, in this order. If there is one, it becomes the
    // current popup again and the flags stay set, since a popup is still open; clearing them would
    // let another open on top of it.
    for (auto* p : {&hammersPopup, &thermometersPopup, &colorsPopup, &stickersPopup})
      if (!under && p->get() && (*p)->activeSelf()) under = p->get();
    if (under) currentPopUpMenu = MenuOf(under);
    else popupOpened = popupFullyOpened = false;
  } else {
    popupOpened = popupFullyOpened = false;
  }
  menu->SetActive(false);
}

void MenuManager::ShowMessage(const std::string& message) { eng::Log::Info(message); }

eng::SceneObject* MenuManager::MessageBox() {
  eng::SceneObject* box = gameObject()->FindChild(kMessageBox);
  if (!box) eng::Log::Warning("MenuManager: no \"", kMessageBox, "\" under \"", name(), "\"");
  return box;
}

// The path is looked up below this manager's own object. A missing label is only logged, so the
// caller carries on and the box can still open.
void MenuManager::SetMessageText(const char* path, const std::string& text) {
  eng::SceneObject* obj = gameObject()->FindChild(path);
  auto* label = obj ? obj->GetComponent<eng::Text>() : nullptr;
  if (!label) {
    eng::Log::Warning("MenuManager: no text at \"", path, "\"");
    return;
  }
  label->text = text;
}

// The texts are written before the gate in ShowPopUpMenu is asked, so they change even when
// another popup keeps the box from opening.
void MenuManager::ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText) {
  SetMessageText(kHeader, messageTitleText);
  SetMessageText(kMessage, messageText);
  if (eng::SceneObject* box = MessageBox()) ShowPopUpMenu(box);
}

void MenuManager::ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText) {
  ShowPopUpMessage(dialogTitleText, dialogMessageText);
}

// Sets the title without opening the box; ShowPopUpMessageCustomMessageText opens it, so call this
// one first.
void MenuManager::ShowPopUpMessageTitleText(const std::string& messageTitleText) { SetMessageText(kHeader, messageTitleText); }

void MenuManager::ShowPopUpDialogTitleText(const std::string& dialogTitleText) { SetMessageText(kHeader, dialogTitleText); }

void MenuManager::ShowPopUpMessageCustomMessageText(const std::string& messageText) {
  SetMessageText(kMessage, messageText);
  if (eng::SceneObject* box = MessageBox()) ShowPopUpMenu(box);
}

void MenuManager::ShowPopUpDialogCustomMessageText(const std::string& dialogMessageText) {
  ShowPopUpMessageCustomMessageText(dialogMessageText);
}

void MenuManager::Reflect(eng::TypeBuilder<MenuManager>& t) {
  t.Field("disabledObjects", &MenuManager::disabledObjects)
      .Field("hammersPopup", &MenuManager::hammersPopup)
      .Field("thermometersPopup", &MenuManager::thermometersPopup)
      .Field("colorsPopup", &MenuManager::colorsPopup)
      .Field("stickersPopup", &MenuManager::stickersPopup)
      .Method("EnableObject", &MenuManager::EnableObject)
      .Method("DisableObject", &MenuManager::DisableObject)
      .Method("ShowMenu", &MenuManager::ShowMenu)
      .Method("CloseMenu", &MenuManager::CloseMenu)
      .Method("ShowPopUpMenu", &MenuManager::ShowPopUpMenu)
      .Method("ClosePopUpMenu", &MenuManager::ClosePopUpMenu)
      .Method("ShowMessage", &MenuManager::ShowMessage)
      .Method("ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText)
      .Method("ShowPopUpDialogTitleText", &MenuManager::ShowPopUpDialogTitleText)
      .Method("ShowPopUpMessageCustomMessageText", &MenuManager::ShowPopUpMessageCustomMessageText)
      .Method("ShowPopUpDialogCustomMessageText", &MenuManager::ShowPopUpDialogCustomMessageText);
}

}  // namespace hc
