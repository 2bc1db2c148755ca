/*
 * Copies a button's sticker picture onto the StickerTool found on `tool`. The scene calls
 * SetStickerOrColor by its registered name; a colour button or one without a picture returns
 * silently, while a missing tool or picture holder is logged.
 */
#include "minigames/ColorStickerSelector.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "minigames/StickerTool.h"
#include "treatment/GameSound.h"

namespace hc {

void ColorStickerSelector::SetStickerOrColor() {
  if (!isSticker || !stickerSprite) return;
  auto* sticker = tool ? tool->GetComponent<StickerTool>() : nullptr;
  if (!sticker || !sticker->stickerImageHolder) {
    eng::Log::Warning("ColorStickerSelector \"", name(), "\": no sticker tool with a picture to load");
    return;
  }
  // The sound comes after this, so it is heard only when a picture was really loaded.
  sticker->stickerImageHolder->SetSprite(stickerSprite.shared());
  PlayGameSound("Sounds/Button");
}

void ColorStickerSelector::Reflect(eng::TypeBuilder<ColorStickerSelector>& t) {
  t.Field("isSticker", &ColorStickerSelector::isSticker)
      .Field("toothColor", &ColorStickerSelector::toothColor)
      .Field("stickerSprite", &ColorStickerSelector::stickerSprite)
      .Field("tool", &ColorStickerSelector::tool)
      .Method("SetStickerOrColor", &ColorStickerSelector::SetStickerOrColor);
}

}  // namespace hc
