/*
 * Turns the needle's trigger contacts into stitches: a start point is stored in lastColliderName,
 * and its matching end point sends the line to NeedleControls, but only while a game is playing.
 */
#include "minigames/NeedleScript.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "minigames/NeedleControls.h"

namespace hc {

void NeedleScript::Awake() { lastColliderName.clear(); }

std::string NeedleScript::StartPointFor(const std::string& end) {
  if (end == "Collider12") return "Collider11";
  if (end == "Collider22") return "Collider21";
  if (end == "Collider32") return "Collider31";
  return {};
}

void NeedleScript::OnTriggerEnter2D(eng::Collider2D& other) {
  NeedleControls* game = NeedleControls::needleControls.get();
  if (!game || !game->playing()) return;
  const std::string& n = other.gameObject()->name();
  if (n == "Collider11" || n == "Collider21" || n == "Collider31") {
    // A new start replaces the pending one: touching Collider11, then Collider21, then Collider12
    // sews nothing.
    lastColliderName = n;
    return;
  }
  const std::string start = StartPointFor(n);
  // The empty test is needed because an unrelated collider yields "", which would equal a cleared
  // lastColliderName.
  if (start.empty() || start != lastColliderName) return;  // an end point without its start sews nothing
  lastColliderName.clear();
  eng::SceneObject* line = other.gameObject()->parent();
  eng::SceneObject* sewn = line && line->childCount() > 1 ? line->GetChild(1) : nullptr;
  auto* thread = sewn ? sewn->GetComponent<eng::Image>() : nullptr;
  if (thread && thread->enabled()) return;  // this line is sewn already
  game->Stitched(line);
}

void NeedleScript::Reflect(eng::TypeBuilder<NeedleScript>& t) { t.Field("lastColliderName", &NeedleScript::lastColliderName); }

}  // namespace hc
