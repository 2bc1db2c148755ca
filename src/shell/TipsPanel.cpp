#include "shell/TipsPanel.h"

#include "bridge/AdShow.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "shell/UIManager.h"

namespace hc {

void TipsPanel::Init() {
  Bind(getBtn, "getBtn", [this] { Collect(); });
}

void TipsPanel::Collect() {
  // Cleared before it runs, so a second quick tap finds nothing to run.
  auto action = std::move(GetAction);
  GetAction = nullptr;
  if (action) action();
  UIManager::instance().HidePanel<TipsPanel>();
  ClickSound();
}

void TipsPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void TipsPanel::UpdateContext(int type, int count, std::function<void()> cellBack) {
  if (auto* t = countText.get()) t->text = std::to_string(count);
  GetImg(type);
  AddAction(std::move(cellBack));
}

void TipsPanel::UpdateContext(const std::string& caption, std::shared_ptr<eng::Sprite> icon) {
  if (auto* t = countText.get()) t->text = caption;
  if (auto* i = image.get()) i->SetSprite(std::move(icon));
}

void TipsPanel::UpdateContext(const std::string& caption, std::shared_ptr<eng::Sprite> icon, std::function<void()> cellBack) {
  UpdateContext(caption, std::move(icon));
  AddAction(std::move(cellBack));
}

void TipsPanel::AddAction(std::function<void()> next) {
  if (!next) return;
  if (!GetAction) {
    GetAction = std::move(next);
    return;
  }
  // A second notice over one not yet collected (a host's lucky bag over the
  // nine-grid's box): one tap collects both, so the first one's panel is not
  // left waiting for a collect that never comes.
  GetAction = [first = std::move(GetAction), second = std::move(next)] {
    first();
    second();
  };
}

void TipsPanel::GetImg(int type) {
  size_t index = type == 2 ? 1 : 0;
  eng::Image* i = image.get();
  if (!i) return;
  if (index >= sprites.size()) {
    eng::Log::Warning("TipsPanel: no prize picture ", index, " in the resource");
    return;
  }
  i->SetSprite(sprites[index].shared());
  i->SetNativeSize();
}

void TipsPanel::Reflect(eng::TypeBuilder<TipsPanel>& t) {
  t.Inherit<BasePanel>()
      .Field("image", &TipsPanel::image)
      .Field("countText", &TipsPanel::countText)
      .Field("getBtn", &TipsPanel::getBtn)
      .Field("sprites", &TipsPanel::sprites);
}

}  // namespace hc
