/*
 * Covers one box and takes the cover away, either at once through UpdateState or by the short
 * animation of PopOpen, which ends in UpdateState.
 */
#include "rewards/GirdItem.h"

#include "engine/data/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"

namespace hc {

void GirdItem::UpdateState(int32_t newState) {
  state = newState;
  eng::SceneObject* cover = box.get();
  if (!cover) return;
  if (state == 1) cover->SetActive(false);
  else if (state == 0) cover->SetActive(true);
}

void GirdItem::InitItem() { UpdateState(state); }

void GirdItem::PopOpen() {
  // Recorded at the start, while the cover stays active until the sequence ends 0.18 + 0.15 = 0.33
  // s later.
  state = 1;
  eng::SceneObject* cover = box.get();
  if (!cover) return;
  auto* group = cover->GetComponent<eng::CanvasGroup>();
  if (!group) group = cover->AddComponent<eng::CanvasGroup>();
  // The Ref lets the end callback skip an item that has gone while the cover was still popping.
  eng::Ref<GirdItem> self = this;
  auto seq = eng::Tween::Sequence();
  seq.Append(eng::Tween::Scale(cover, 1.25f, 0.18f).SetEase(eng::Ease::OutBack).SetUpdate(true))
      .Append(eng::Tween::Fade(group, 0, 0.15f).SetUpdate(true))
      .Join(eng::Tween::Scale(cover, 1.5f, 0.15f).SetUpdate(true))
      .OnComplete([self] {
        if (auto* item = self.get()) item->UpdateState(1);
      })
      .SetUpdate(true)
      .SetTarget(this);
}

void GirdItem::Reflect(eng::TypeBuilder<GirdItem>& t) {
  t.Field("id", &GirdItem::id).Field("state", &GirdItem::state).Field("box", &GirdItem::box);
}

}  // namespace hc
