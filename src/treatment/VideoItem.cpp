/*
 * Pauses presses on a locked tool for 1.4 seconds at a time, and turns the tool on once its video
 * is earned. VideoOfferPopup reads canClickOnVideoItem before it offers a video and calls
 * UnlockVideoItem when the reward arrives.
 */
#include "treatment/VideoItem.h"

#include "engine/core/Engine.h"
#include "engine/data/Reflect.h"
#include "engine/storage/Settings.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/ItemDragScript.h"
#include "treatment/ToolHooks.h"

namespace hc {

void VideoItem::OnPointerDown(eng::PointerEventData&) {
  if (!canClickOnVideoItem) return;
  canClickOnVideoItem = false;
  StartRoutine(ClickCooldown());
}

eng::Routine VideoItem::ClickCooldown() {
  co_await eng::WaitSeconds(1.4f);
  canClickOnVideoItem = true;
}

void VideoItem::UnlockVideoItem() {
  if (videoItemLockedImage) videoItemLockedImage->SetActive(false);
  if (auto* hold = GetComponent<HoldItemOverItem>()) {
    hold->SetEnabled(true);
  } else if (auto* taping = GetComponent<TapingToolHooks>()) {
    // TapingToolHooks does not derive from eng::Component, so a cross cast is needed to reach
    // SetEnabled.
    if (auto* c = dynamic_cast<eng::Component*>(taping)) c->SetEnabled(true);
  }
  if (auto* drag = GetComponent<ItemDragScript>()) drag->SetEnabled(true);
  eng::Prefs::SetString(UnlockKey(), "Raspakovka");
  // Stays last, because the lines above still use this component's members.
  eng::Engine::Current()->Destroy(this);
}

void VideoItem::Reflect(eng::TypeBuilder<VideoItem>& t) {
  t.Field("toolIndex", &VideoItem::toolIndex)
      .Field("canClickOnVideoItem", &VideoItem::canClickOnVideoItem)
      .Field("videoItemLockedImage", &VideoItem::videoItemLockedImage)
      .Method("UnlockVideoItem", &VideoItem::UnlockVideoItem);
}

}  // namespace hc
