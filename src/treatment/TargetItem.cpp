/*
 * Registers a target spot's two image handles with the type builder, each under its own field
 * name.
 */
#include "treatment/TargetItem.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"

namespace hc {

void TargetItem::Reflect(eng::TypeBuilder<TargetItem>& t) {
  t.Field("imageHolderForAnimatedSprite", &TargetItem::imageHolderForAnimatedSprite)
      .Field("imageHolderForAnimatedSprite2", &TargetItem::imageHolderForAnimatedSprite2);
}

}  // namespace hc
