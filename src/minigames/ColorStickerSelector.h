#pragma once
// ColorStickerSelector: a button that loads a sticker onto a sticker tool.
// A colour button (isSticker off) does nothing: colours are chosen with a
// "Color" PopupItem.
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class ColorStickerSelector : public eng::Component {
 public:
  bool isSticker = true;
  eng::Color toothColor{1, 1, 1, 1};  ///< scene data without behaviour
  eng::AssetRef<eng::Sprite> stickerSprite;
  eng::Ref<eng::SceneObject> tool;  ///< the sticker tool that receives the picture

  void SetStickerOrColor();
  static void Reflect(eng::TypeBuilder<ColorStickerSelector>& t);
};

}  // namespace hc
