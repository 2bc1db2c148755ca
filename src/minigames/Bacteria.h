#pragma once
// Bacteria: one germ of the mouth-bacteria game. It can be seen, and
// squashed with a tap, only while the light window ("BlacknessHolder") is
// over it; each is squashed once and counted by the game.
#include "engine/core/Component.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class Bacteria : public eng::Component, public eng::PointerDownHandler, public eng::ITriggerHandler {
 public:
  bool alreadySquashed = false;
  bool visible = false;  ///< the light window is over it

  /// Squashes the germ and counts it (once; nothing after the game is won).
  void BacteriaClicked();

  void Awake() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;
  static void Reflect(eng::TypeBuilder<Bacteria>& t);
};

}  // namespace hc
