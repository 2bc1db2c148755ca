#pragma once
// VideoOfferPopup: the offer a press on a video-locked tool opens. Watch asks
// the host for a rewarded video; when the reward is earned the tool that
// asked is unlocked for good. Close (or a refused video) leaves it locked.
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class VideoOfferPopup : public eng::Component {
 public:
  /// A press on a locked tool: offer the video for it (ignored within the lock's click pause).
  void OfferFor(eng::SceneObject* tool);
  void Watch();
  void Close();
  eng::SceneObject* offeredTool() const { return tool_.get(); }
  static void Reflect(eng::TypeBuilder<VideoOfferPopup>& t);

 private:
  eng::Ref<eng::SceneObject> tool_;
  bool asking_ = false;
};

}  // namespace hc
