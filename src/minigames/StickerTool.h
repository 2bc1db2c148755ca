#pragma once
// StickerTool: a dragged decoration tool that counts nothing. A sticker tool
// puts its sticker on every sticker spot (tag "Sticker") it touches while
// held; a painting tool paints what it touches that is tagged "Tooth" in its
// colour. The sticker and the colour are chosen in the sticker and colour
// popups (PopupItem) or with a ColorStickerSelector.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/ITriggerHandler.h"
#include "treatment/ToolHooks.h"

namespace eng {
class Image;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class StickerTool : public eng::Component, public DraggableTool, public eng::ITriggerHandler {
 public:
  bool isStickerTool = true;
  eng::Color toothColor{1, 1, 1, 1};
  /// The tool's own picture: its sprite is the sticker put, its colour the paint.
  eng::Ref<eng::Image> stickerImageHolder;
  std::string stickSound = "Sounds/sticker";
  std::string paintSound = "Sounds/paint";

  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  static void Reflect(eng::TypeBuilder<StickerTool>& t);
};

}  // namespace hc
