/*
 * Switches a menu between open and closed through the bool "IsOpen" of its animator, which is the
 * only place that state is kept. Awake fetches the animator that the other calls work on; without
 * one, opening does nothing and the menu reads as closed.
 */
#include "treatment/Menu.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "treatment/SceneUtil.h"

namespace hc {

void Menu::Awake() {
  _animtor = AnimatorOf(gameObject());
  // A menu fills its parent.
  if (auto* rt = GetComponent<eng::RectTransform>()) {
    // Anchors at the parent's corners with zero offsets make the rectangle follow the parent's
    // size.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
  }
}

bool Menu::IsOpen() const { return GetAnimatorBool(_animtor.get(), "IsOpen"); }

void Menu::SetIsOpen(bool open) {
  if (_animtor) SetAnimatorBool(_animtor.get(), "IsOpen", open);
}

void Menu::ResetObject() { gameObject()->SetActive(false); }

void Menu::DisableObject(const std::string& gameObjectName) {
  eng::SceneObject* obj = eng::Engine::Current()->Find(gameObjectName);
  if (obj && obj->activeSelf()) obj->SetActive(false);
}

void Menu::Reflect(eng::TypeBuilder<Menu>& t) {
  t.Field("_animtor", &Menu::_animtor)
      .Method("ResetObject", &Menu::ResetObject)
      .Method("DisableObject", &Menu::DisableObject);
}

void GameObjectEvents::DestroyGameObject() { eng::Engine::Current()->Destroy(gameObject()); }

void GameObjectEvents::DestroyParentGameObject() {
  // A root object has no parent, and then nothing is destroyed.
  if (eng::SceneObject* p = gameObject()->parent()) eng::Engine::Current()->Destroy(p);
}

void GameObjectEvents::Reflect(eng::TypeBuilder<GameObjectEvents>& t) {
  t.Method("DestroyGameObject", &GameObjectEvents::DestroyGameObject)
      .Method("DestroyParentGameObject", &GameObjectEvents::DestroyParentGameObject);
}

}  // namespace hc
