/*
 * Carries a locked tool from the press that offers a video to the reward that frees it. OfferFor
 * keeps the tool in tool_, Watch sends the request, and the answer unlocks the tool and calls
 * Close, which clears tool_ again.
 */
#include "treatment/VideoOfferPopup.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "treatment/LevelManager.h"
#include "treatment/MenuManager.h"
#include "treatment/VideoItem.h"

namespace hc {

void VideoOfferPopup::OfferFor(eng::SceneObject* tool) {
  auto* lock = tool ? tool->GetComponent<VideoItem>() : nullptr;
  if (!lock || !lock->canClickOnVideoItem) return;  // unlocked already, or pressed again too soon
  LevelManager* lm = LevelManager::Current("video offer");
  if (!lm) return;
  tool_ = tool;
  lm->ShowVideoRewardPopup();
}

void VideoOfferPopup::Watch() {
  // asking_ holds back a second request until the first is answered, so repeated presses start one
  // video.
  if (asking_ || !tool_) return;
  const RewardedVideoRequest& request = RewardedVideoRequester();
  if (!request) {
    eng::Log::Warning("video offer: no rewarded-video service in this build; the tool stays locked");
    return;
  }
  asking_ = true;
  // The answer can come after the popup is gone, so the callback holds a Ref it can test instead
  // of a bare this.
  eng::Ref<VideoOfferPopup> self(this);
  request("Tool", [self](bool earned) {
    if (!self) return;
    self->asking_ = false;
    eng::SceneObject* tool = self->tool_.get();
    if (earned && tool)
      if (auto* lock = tool->GetComponent<VideoItem>()) lock->UnlockVideoItem();
    if (!earned) eng::Log::Info("video offer: no reward, the tool stays locked");
    self->Close();
  });
}

void VideoOfferPopup::Close() {
  tool_ = nullptr;
  if (LevelManager* lm = LevelManager::Current("video offer"); lm && lm->menuManager)
    lm->menuManager->ClosePopUpMenu(gameObject());
}

void VideoOfferPopup::Reflect(eng::TypeBuilder<VideoOfferPopup>& t) {
  t.Method("OfferFor", &VideoOfferPopup::OfferFor).Method("Watch", &VideoOfferPopup::Watch).Method("Close", &VideoOfferPopup::Close);
}

}  // namespace hc
