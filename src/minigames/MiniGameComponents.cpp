// Registers the special tools and mini-games with the scene data.
#include "engine/data/Reflect.h"
#include "minigames/ClickItem.h"
#include "minigames/ColorStickerSelector.h"
#include "minigames/DressingItem.h"
#include "minigames/PopupItem.h"
#include "minigames/SideTool.h"
#include "minigames/StickerTool.h"
#include "minigames/TapingItem.h"
#include "minigames/ToothPopup.h"

namespace hc {

void RegisterMiniGameComponents() {
  eng::RegisterComponent<PopupItem>("PopupItem");
  eng::RegisterComponent<ToothPopup>("ToothPopup");
  eng::RegisterComponent<StickerTool>("StickerTool");
  eng::RegisterComponent<ColorStickerSelector>("ColorStickerSelector");
  eng::RegisterComponent<SideTool>("SideTool");
  eng::RegisterComponent<TapingItem>("TapingItem");
  eng::RegisterComponent<DressingItem>("DressingItem");
  eng::RegisterComponent<ClickItem>("ClickItem");
}

}  // namespace hc
