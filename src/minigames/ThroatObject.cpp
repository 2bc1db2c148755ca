/*
 * Turns the box collider of the first child on and off as a collider named "BlacknessHolder"
 * enters and leaves this object's trigger.
 */
#include "minigames/ThroatObject.h"

#include "engine/data/Reflect.h"
#include "engine/physics/BoxCollider2D.h"

namespace hc {

void ThroatObject::OnTriggerEnter2D(eng::Collider2D& other) { Light(other, true); }
void ThroatObject::OnTriggerExit2D(eng::Collider2D& other) { Light(other, false); }

void ThroatObject::Light(const eng::Collider2D& other, bool on) {
  // Contacts with other names change nothing, and GetChild(0) is asked for when a child exists.
  if (other.gameObject()->name() != "BlacknessHolder" || gameObject()->childCount() == 0) return;
  if (auto* box = gameObject()->GetChild(0)->GetComponent<eng::BoxCollider2D>()) box->SetEnabled(on);
}

void ThroatObject::Reflect(eng::TypeBuilder<ThroatObject>&) {}

}  // namespace hc
