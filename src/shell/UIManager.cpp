#include "shell/UIManager.h"

#include "bridge/ClientIdeMessage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"

namespace hc {

UIManager& UIManager::Storage() {
  static UIManager manager;
  return manager;
}

UIManager& UIManager::instance() {
  UIManager& manager = Storage();
  manager.EnsureCanvas();
  return manager;
}

eng::SceneObject* UIManager::builtCanvas() { return Storage().canvas_.get(); }

BasePanel* UIManager::FindBuilt(std::string_view name) {
  UIManager& manager = Storage();
  return manager.canvas_ ? manager.Find(name) : nullptr;
}

bool UIManager::EnsureCanvas() {
  if (canvas_) return true;
  eng::Engine* engine = eng::Engine::Current();
  if (!engine) {
    eng::Log::Error("UIManager: no engine to put the canvas in");
    return false;
  }
  // The canvas went with the engine that held it (tests make one engine per
  // case): its panels went too, so their registry entries are stale.
  panelDic_.clear();
  auto prefab = eng::Resources::Load<eng::Prefab>(kCanvasResource);
  if (!prefab || !prefab->root) {
    eng::Log::Error("UIManager: the canvas resource ", kCanvasResource, " is missing; no panel can be shown");
    return false;
  }
  eng::SceneObject* canvas = engine->Instantiate(prefab->root.get());
  if (!canvas) return false;
  engine->DontDestroyOnLoad(canvas);
  canvas_ = canvas;
  // Made after the scene's fit (by the first panel of a run): fitted now, or a
  // 4:3 or 21:9 screen would crop the panels until the next scene load.
  if (ClientIdeMessage* receiver = ClientIdeMessage::Instance.get()) receiver->FitCanvasScalers();
  return true;
}

eng::SceneObject* UIManager::canvasTrans() {
  EnsureCanvas();
  return canvas_.get();
}

void UIManager::DropGone() {
  std::erase_if(panelDic_, [](const auto& entry) { return !entry.second; });
}

BasePanel* UIManager::Find(std::string_view name) {
  auto it = panelDic_.find(name);
  if (it == panelDic_.end()) return nullptr;
  if (!it->second) {
    panelDic_.erase(it);
    return nullptr;
  }
  return it->second.get();
}

std::vector<std::string> UIManager::RegisteredNames() {
  DropGone();
  std::vector<std::string> out;
  for (auto& [name, panel] : panelDic_) out.push_back(name);
  return out;
}

void UIManager::LogWrongType(BasePanel* panel, const char* wanted) {
  eng::Log::Error("UIManager: the panel registered as ", wanted, " (object \"", panel->name(), "\") is not a ", wanted);
}

BasePanel* UIManager::Create(std::string_view name) {
  eng::SceneObject* canvas = canvasTrans();
  if (!canvas) return nullptr;
  std::string resource = ResourceFor(name);
  auto prefab = eng::Resources::Load<eng::Prefab>(resource);
  if (!prefab || !prefab->root) {
    eng::Log::Error("UIManager: panel resource ", resource, " is missing; ", name, " cannot be shown");
    return nullptr;
  }
  eng::Component* c = prefab->root->GetComponentByTypeName(name);
  if (!c || !dynamic_cast<BasePanel*>(c)) {
    eng::Log::Error("UIManager: the root of ", resource, " carries no ", name, " panel component");
    return nullptr;
  }
  // Local layout kept: the resource is laid out for the canvas, not for world space.
  eng::SceneObject* obj = eng::Engine::Current()->Instantiate(prefab->root.get(), canvas, false);
  if (!obj) return nullptr;
  auto* panel = dynamic_cast<BasePanel*>(obj->GetComponentByTypeName(name));
  if (!panel) {
    eng::Log::Error("UIManager: the copy of ", resource, " lost its ", name, " component");
    eng::Engine::Current()->Destroy(obj);
    return nullptr;
  }
  panelDic_[std::string(name)] = panel;
  return panel;
}

BasePanel* UIManager::Show(std::string_view name) {
  if (BasePanel* panel = Find(name)) {
    eng::Log::Info("显示 ", name);
    panel->gameObject()->SetAsLastSibling();
    // Shown again while closing: the close is called off, the panel stays.
    panel->CancelClose();
    panel->ShowPanel();
    return panel;
  }
  BasePanel* panel = Create(name);
  if (!panel) return nullptr;
  panel->ShowPanel();
  return panel;
}

BasePanel* UIManager::Get(std::string_view name) {
  if (BasePanel* panel = Find(name)) return panel;
  BasePanel* panel = Create(name);
  if (!panel) return nullptr;
  panel->gameObject()->SetAsLastSibling();
  panel->gameObject()->SetActive(false);
  return panel;
}

void UIManager::Hide(std::string_view name) {
  BasePanel* panel = Find(name);
  if (!panel) return;
  eng::Ref<BasePanel> ref = panel;
  std::string key(name);
  panel->HidePanel([this, ref, key] {
    BasePanel* p = ref.get();
    if (!p) return;
    eng::Log::Info("删除面板 ", key);
    eng::Engine::Current()->Destroy(p->gameObject());
    // Only this panel's entry: a newer panel of the class may hold the key by now.
    auto it = panelDic_.find(key);
    if (it != panelDic_.end() && (it->second.raw() == p || !it->second)) panelDic_.erase(it);
  });
}

}  // namespace hc
