/*
 * Turns the first touch on a bag into one OnBagTapped call on its rain; the latch drops later
 * touches.
 */
#include "rewards/RainBag.h"

#include "engine/data/Reflect.h"
#include "rewards/RainAnime.h"

namespace hc {

void RainBag::OnPointerDown(eng::PointerEventData&) {
  if (tapped_) return;
  tapped_ = true;
  if (RainAnime* r = rain.get()) r->OnBagTapped(this);
}

void RainBag::Reflect(eng::TypeBuilder<RainBag>&) {}

}  // namespace hc
