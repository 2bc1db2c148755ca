#pragma once
// PopupItem: one button of a tool's chooser popup. What it does is chosen by
// its own object's name:
//   "Color"        gives the sticker tool (a paint brush) its colour;
//   "Sticker"      gives the sticker tool its sticker;
//   "Thermomether" only closes the thermometer's popup;
//   "Braces", or any other name: an appearance for the tool's spot (a mitten,
//                  braces, a plaster): the picture goes onto the spot, the
//                  tool's step is counted once it is finished, and the tools
//                  are unlocked (the popup's drop locked them).
// Every choice closes the popup. A tool's step is counted once, whatever is
// chosen again in its popup later.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class HoldItemOverItem;

class PopupItem : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> itemForThisPopup;  ///< the tool the popup belongs to
  eng::AssetRef<eng::Sprite> popupItemSprite;
  eng::AssetRef<eng::Sprite> popupItemSprite2;  ///< may be empty
  eng::Color popupItemColor{1, 1, 1, 1};
  bool needsWaitTime = false;  ///< the tool keeps working `timeWait` seconds after the choice
  float timeWait = 0;
  bool locked = false;        ///< the button does nothing while set
  int lockIndex = 0;          ///< scene data without behaviour
  std::string popupItemSound;  ///< played on a choice
  eng::Ref<eng::SceneObject> popup;

  void PopupItemClicked();
  static void Reflect(eng::TypeBuilder<PopupItem>& t);

 private:
  void ChooseAppearance(HoldItemOverItem& tool, bool selector, bool braces);
  void CountAndUnlock(HoldItemOverItem& tool, bool selector);
  void ClosePopup();
};

}  // namespace hc
