#pragma once
// VideoItem: a tool of the tool bar that stays locked until the player earns
// it (a rewarded video). The unlock is remembered in the settings store under
// "Tool" + toolIndex with the value "Raspakovka".
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class VideoItem : public eng::Component, public eng::PointerDownHandler {
 public:
  int toolIndex = 0;
  bool canClickOnVideoItem = true;
  eng::Ref<eng::SceneObject> videoItemLockedImage;

  /// Frees the tool for good: lock picture off, tool and drag components on,
  /// the unlock stored, this component removed.
  void UnlockVideoItem();
  /// The settings key of this tool's unlock.
  std::string UnlockKey() const { return "Tool" + std::to_string(toolIndex); }

  void OnPointerDown(eng::PointerEventData& e) override;
  static void Reflect(eng::TypeBuilder<VideoItem>& t);

 private:
  eng::Routine ClickCooldown();
};

}  // namespace hc
