// Registers the treatment game's component types with the scene data.
#include "engine/data/Reflect.h"
#include "treatment/AnimEvents.h"
#include "treatment/HandSide.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/ItemDragScript.h"
#include "treatment/ItemGame.h"
#include "treatment/LevelManager.h"
#include "treatment/LevelOnly.h"
#include "treatment/Menu.h"
#include "treatment/MenuManager.h"
#include "treatment/PhaseGuide.h"
#include "treatment/TargetItem.h"
#include "treatment/VideoItem.h"
#include "treatment/VideoOfferPopup.h"

namespace hc {

// Each string is the name its component type is registered under. The string is separate from the
// C++ type in the template argument, so renaming a class here does not rename it for the data, and
// changing a string does. GameObjectEvents has no header named after it in the list above and
// arrives through one of the others, so trimming those includes can break this function.
void RegisterTreatmentComponents() {
  eng::RegisterComponent<LevelManager>("LevelManager");
  eng::RegisterComponent<ItemDragScript>("ItemDragScript");
  eng::RegisterComponent<HoldItemOverItem>("HoldItemOverItem");
  eng::RegisterComponent<ItemGame>("ItemGame");
  eng::RegisterComponent<Menu>("Menu");
  eng::RegisterComponent<GameObjectEvents>("GameObjectEvents");
  eng::RegisterComponent<MenuManager>("MenuManager");
  eng::RegisterComponent<VideoItem>("VideoItem");
  eng::RegisterComponent<TargetItem>("TargetItem");
  eng::RegisterComponent<PhaseGuide>("PhaseGuide");
  eng::RegisterComponent<HandSide>("HandSide");
  eng::RegisterComponent<VideoOfferPopup>("VideoOfferPopup");
  eng::RegisterComponent<AnimEvents>("AnimEvents");
  eng::RegisterComponent<LevelOnly>("LevelOnly");
}

}  // namespace hc
