#pragma once
// ToothPopup: one button of the tooth-choice popups "Tooth1Select" and
// "Tooth2Select" of the tooth clamp. The chosen tooth (the button's own
// picture) takes the rotten tooth's place; once both teeth are chosen the
// clamp's step is counted, once (the clamp's own once-only report), however
// often a tooth is chosen again. Every choice unlocks the tools the clamp's
// drop locked and closes the popup.
#include <string>

#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class HoldItemOverItem;

class ToothPopup : public eng::Component {
 public:
  eng::Ref<HoldItemOverItem> clampItem;
  eng::Ref<eng::SceneObject> popup;  ///< "Tooth1Select" or "Tooth2Select"
  std::string toothSound = "Sounds/toothpop";

  void ToothSelected();

  void OnEnable() override;
  static void Reflect(eng::TypeBuilder<ToothPopup>& t);

 private:
  eng::SceneObject* ToothSpot(const std::string& rotten) const;
};

}  // namespace hc
