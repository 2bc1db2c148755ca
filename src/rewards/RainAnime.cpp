/*
 * Runs the bag rain as two routines sharing `time`: Countdown lowers it and Spawner drops bags
 * until it reaches 0. Each bag is listed in `buttons` and leaves through DieBtn, either when its
 * fall ends or when it is tapped. Taps arrive through OnBagTapped, which passes them to the open
 * panel while raining_ is set. Stop ends both routines early, without closing the panel.
 */
#include "rewards/RainAnime.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "rewards/FDYPanel.h"
#include "rewards/RainBag.h"
#include "shell/UIManager.h"

namespace hc {

eng::SceneObject* RainAnime::layer() {
  if (eng::SceneObject* l = bagLayer.get()) return l;
  return gameObject();
}

void RainAnime::Start() {
  // Set before the routines start, since OnBagTapped counts no bag while this is false.
  raining_ = true;
  StartRoutine(Spawner());
  StartRoutine(Countdown());
}

eng::Routine RainAnime::Countdown() {
  while (time > 0) {
    // Lowered before it is shown, so a rain of 20 starts by showing 19. It still lasts 20 waits of
    // one second, the final one with 0 on display.
    --time;
    if (eng::Text* t = timeText.get()) t->text = std::to_string(time);
    co_await eng::WaitRealSeconds(1.0f);
  }
  eng::Log::Info("红包雨结束");
  // Cleared before the panel is hidden, so a tap during the closing no longer counts.
  raining_ = false;
  UIManager::instance().HidePanel<FDYPanel>();
  ClearBtn();
}

eng::Routine RainAnime::Spawner() {
  // `time` reaches 0 one second before the countdown ends, so no new bags appear in the last
  // second.
  while (time > 0) {
    if (eng::SceneObject* bag = InitBtn()) {
      // Despite the names, this is the length of the fall in seconds: a larger value makes a
      // slower bag.
      const float seconds = eng::Random::Range(minDownSpeed, maxDownSpeed);
      // InitBtn has just set DownLine for this bag; the next bag overwrites it, so it must be used
      // here.
      eng::TweenHandle fall = DownType ? eng::Tween::LocalMove(bag, DownLine, seconds)
                                       : eng::Tween::LocalMoveY(bag, DownLine.y, seconds);
      eng::Ref<eng::SceneObject> ref = bag;
      eng::Ref<RainAnime> self = this;
      // The rain or the bag may be gone before the fall ends, so the callback holds both as Refs.
      fall.SetEase(eng::Ease::Linear).SetUpdate(true).OnComplete([ref, self] {
        if (RainAnime* r = self.get()) r->DieBtn(ref.get());
      });
    }
    ++index;
    co_await eng::WaitRealSeconds(createSpeed);
  }
}

eng::SceneObject* RainAnime::InitBtn() {
  eng::SceneObject* bag = eng::InstantiatePrefab(kBagResource, layer());
  if (!bag) {
    eng::Log::Error("RainAnime: no bag resource ", kBagResource);
    return nullptr;
  }
  const float s = eng::Random::Range(0.8f, 1.2f);
  bag->SetLocalScale({s, s, 0});
  const auto& points = DownType ? italicPostions : downPostions;
  // Spawner raises index without limit; here it wraps to the first spawn point. With no points at
  // all, bags start at the layer's origin.
  if (index < 0 || static_cast<size_t>(index) >= points.size()) index = 0;
  eng::Vec3 at{};
  if (!points.empty())
    if (eng::SceneObject* p = points[static_cast<size_t>(index)].get()) at = p->localPosition();
  bag->SetLocalPosition(at);
  if (auto* b = bag->GetComponent<RainBag>()) b->rain = this;
  // The fall ends DidLine below and to the left of the start: from (700, 600) with 1400 that is
  // (-700, -800). A straight fall uses only the y.
  DownLine = {at.x - DidLine, at.y - DidLine, 0};
  buttons.emplace_back(bag);
  return bag;
}

void RainAnime::DieBtn(eng::SceneObject* bag) {
  if (!bag) return;
  // Unlisted before it is destroyed; entries whose bag has already gone are dropped too.
  std::erase_if(buttons, [bag](const eng::Ref<eng::SceneObject>& b) { return !b || b.get() == bag; });
  eng::Engine::Current()->Destroy(bag);
}

void RainAnime::ClearBtn() {
  for (auto& b : buttons)
    if (eng::SceneObject* bag = b.get()) eng::Engine::Current()->Destroy(bag);
  buttons.clear();
}

void RainAnime::Stop() {
  raining_ = false;
  StopAllRoutines();
  ClearBtn();
}

void RainAnime::OnBagTapped(RainBag* bag) {
  if (!bag) return;
  eng::SceneObject* obj = bag->gameObject();
  // A bag counts only for an open rain; any other is just removed.
  auto* panel = dynamic_cast<FDYPanel*>(UIManager::instance().Find(FDYPanel::kPanelName));
  // The panel must also own this very rain, so a bag left from another one cannot add a tap.
  if (raining_ && panel && !panel->closing() && panel->rainAnime.get() == this) {
    PopAt(obj->localPosition());
    panel->OnBtnClick();
  }
  DieBtn(obj);
}

void RainAnime::PopAt(eng::Vec3 localPosition) {
  eng::Engine* e = eng::Engine::Current();
  // A separate object in the bag layer, so the sparkle plays on after the bag itself is destroyed.
  eng::SceneObject* pop = e->CreateObject("BagPop", layer());
  auto* rt = pop->AddComponent<eng::RectTransform>();
  rt->SetSizeDelta({150, 150});
  pop->SetLocalPosition(localPosition);
  pop->SetLocalScale({0.4f, 0.4f, 1});
  auto* image = pop->AddComponent<eng::Image>();
  image->sprite = eng::AssetRef<eng::Sprite>("sparkle");
  // Keeps the sparkle from catching taps meant for bags beneath it.
  image->raycastTarget = false;
  eng::Ref<eng::SceneObject> ref = pop;
  eng::Tween::Scale(pop, 1.3f, 0.3f).SetUpdate(true);
  // The fade lasts as long as the growth, 0.3 seconds, so its end can remove the object.
  eng::Tween::Fade(image, 0, 0.3f).SetUpdate(true).OnComplete([ref] {
    if (eng::SceneObject* p = ref.get()) eng::Engine::Current()->Destroy(p);
  });
}

// index, DownLine and buttons are not listed: they are working state that the rain sets itself.
void RainAnime::Reflect(eng::TypeBuilder<RainAnime>& t) {
  t.Field("downPostions", &RainAnime::downPostions)
      .Field("italicPostions", &RainAnime::italicPostions)
      .Field("timeText", &RainAnime::timeText)
      .Field("minDownSpeed", &RainAnime::minDownSpeed)
      .Field("maxDownSpeed", &RainAnime::maxDownSpeed)
      .Field("createSpeed", &RainAnime::createSpeed)
      .Field("time", &RainAnime::time)
      .Field("DidLine", &RainAnime::DidLine)
      .Field("DownType", &RainAnime::DownType)
      .Field("bagLayer", &RainAnime::bagLayer);
}

}  // namespace hc
