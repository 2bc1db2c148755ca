#include "minigames/StickerTool.h"

#include "engine/core/Engine.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "treatment/GameSound.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/ItemDragScript.h"

namespace hc {

void StickerTool::Awake() {
  if (!isStickerTool) toothColor = {1, 1, 1, 1};  // an unpainted brush paints white
  // Not laid out by the level controller: its place in the scene is its home.
  if (auto* d = GetComponent<ItemDragScript>()) d->ItemDragAwake();
  // A pure drag tool: it never reports progress by holding.
  if (auto* hold = GetComponent<HoldItemOverItem>()) eng::Engine::Current()->Destroy(hold);
}

void StickerTool::OnTriggerEnter2D(eng::Collider2D& other) {
  ItemDragScript* d = GetComponent<ItemDragScript>();
  if (!d || !d->isHoldingItem) return;
  eng::SceneObject* spot = other.gameObject();
  auto* image = spot->GetComponent<eng::Image>();
  if (!image) return;
  if (isStickerTool) {
    if (!spot->CompareTag("Sticker") || !stickerImageHolder || !stickerImageHolder->sprite) return;
    image->sprite = stickerImageHolder->sprite;
    image->color = {1, 1, 1, 1};  // an empty spot is see-through until it gets its sticker
    PlayGameSound(stickSound);
  } else {
    if (!spot->CompareTag("Tooth")) return;
    image->color = toothColor;
    PlayGameSound(paintSound);
  }
}

void StickerTool::Reflect(eng::TypeBuilder<StickerTool>& t) {
  t.Field("isStickerTool", &StickerTool::isStickerTool)
      .Field("toothColor", &StickerTool::toothColor)
      .Field("stickerImageHolder", &StickerTool::stickerImageHolder)
      .Field("stickSound", &StickerTool::stickSound)
      .Field("paintSound", &StickerTool::paintSound);
}

}  // namespace hc
