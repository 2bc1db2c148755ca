// Registers the special tools and mini-games with the scene data.
#include "engine/data/Reflect.h"
#include "minigames/Bacteria.h"
#include "minigames/BlacknesDragScript.h"
#include "minigames/BloodPressureGenerator.h"
#include "minigames/BonePartScript.h"
#include "minigames/BonePuzzleManager.h"
#include "minigames/ClickItem.h"
#include "minigames/ColorStickerSelector.h"
#include "minigames/DressingItem.h"
#include "minigames/MagicPotionManager.h"
#include "minigames/MouthBacteriaItemGameManager.h"
#include "minigames/NeedleControls.h"
#include "minigames/NeedleScript.h"
#include "minigames/PopupItem.h"
#include "minigames/PotionScript.h"
#include "minigames/Rendgen.h"
#include "minigames/SideTool.h"
#include "minigames/StickerTool.h"
#include "minigames/TapingItem.h"
#include "minigames/ThroatObject.h"
#include "minigames/ToothFillingGame.h"
#include "minigames/ToothPopup.h"

namespace hc {

// Each call ties a component type to the string given for it. The string is independent of the C++
// name, so renaming a class does not change it; at present each string equals its class name,
// including spellings such as \"BlacknesDragScript\". A new component needs its header included
// above and a line here. No call uses the result of another.
void RegisterMiniGameComponents() {
  eng::RegisterComponent<PopupItem>("PopupItem");
  eng::RegisterComponent<ToothPopup>("ToothPopup");
  eng::RegisterComponent<StickerTool>("StickerTool");
  eng::RegisterComponent<ColorStickerSelector>("ColorStickerSelector");
  eng::RegisterComponent<SideTool>("SideTool");
  eng::RegisterComponent<TapingItem>("TapingItem");
  eng::RegisterComponent<DressingItem>("DressingItem");
  eng::RegisterComponent<ClickItem>("ClickItem");
  eng::RegisterComponent<BonePuzzleManager>("BonePuzzleManager");
  eng::RegisterComponent<BonePartScript>("BonePartScript");
  eng::RegisterComponent<Rendgen>("Rendgen");
  eng::RegisterComponent<ToothFillingGame>("ToothFillingGame");
  eng::RegisterComponent<MouthBacteriaItemGameManager>("MouthBacteriaItemGameManager");
  eng::RegisterComponent<Bacteria>("Bacteria");
  eng::RegisterComponent<BlacknesDragScript>("BlacknesDragScript");
  eng::RegisterComponent<ThroatObject>("ThroatObject");
  eng::RegisterComponent<NeedleControls>("NeedleControls");
  eng::RegisterComponent<NeedleScript>("NeedleScript");
  // Works together with PotionScript, registered next: the manager looks that component up on the
  // bottles and recipe entries, and DrawRecipe passes over an entry without it. Both registrations
  // are therefore needed for a recipe to be drawn and won.
  eng::RegisterComponent<MagicPotionManager>("MagicPotionManager");
  eng::RegisterComponent<PotionScript>("PotionScript");
  eng::RegisterComponent<BloodPressureGenerator>("BloodPressureGenerator");
}

}  // namespace hc
