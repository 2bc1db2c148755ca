/*
 * Picks a portrait by building its resource name: level 3 gives patient3_face when happy,
 * patient3_face_sad otherwise. A sprite that does not load leaves the image unchanged.
 */
#include "shell/ShellArt.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "profile/BrawnManager.h"

namespace hc {

void ShowPatient(eng::Image* image, int level, bool happy) {
  if (!image || level < 1 || level > BrawnManager::MaxLevel) return;
  std::string name = "patient" + std::to_string(level) + (happy ? "_face" : "_face_sad");
  if (auto sprite = eng::Resources::Load<eng::Sprite>(name)) image->SetSprite(sprite);
}

}  // namespace hc
