/*
 * Hides its view on start and whenever the ad-mask signal reaches it while active.
 */
#include "bridge/JADMask.h"

#include "bridge/ClientIdeMessage.h"
#include "engine/data/Reflect.h"

namespace hc {

void JADMask::Awake() {
  ClientIdeMessage::onAdMask.Connect(this, [this](bool& handled) {
    // An inactive mask leaves `handled` alone, so another listener can still claim the signal.
    if (handled || !isActiveAndEnabled()) return;
    handled = true;
    Show("");
  });
}

void JADMask::Start() { Show(""); }

void JADMask::Show(const std::string&) {
  if (eng::SceneObject* v = View.get()) v->SetActive(false);
}

void JADMask::Reflect(eng::TypeBuilder<JADMask>& t) {
  t.Field("View", &JADMask::View).Method("Show", &JADMask::Show);
}

}  // namespace hc
