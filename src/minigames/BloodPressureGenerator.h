#pragma once
// BloodPressureGenerator: the blood-pressure cuff's display. The cuff is a
// taping tool: once it sits on the arm, its first pump starts the readings
// (upper, lower and pulse, flickering ten times a second) and its last pump
// stops them 0.7 seconds later, with the last readings left on the display.
// The pumps are read as they are pressed, before the taping tool counts them.
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class Text;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class TapingItem;

class BloodPressureGenerator : public eng::Component, public eng::PointerDownHandler {
 public:
  // --- scene data
  eng::Ref<eng::Text> bloodPressureText;
  /// Shown when the readings start (the display beside the arm); may be unset.
  eng::Ref<eng::SceneObject> displayHolder;
  /// Played when the readings stop.
  std::string readySound = "Sounds/beep";

  // --- run-time state
  int upperPressure = 0;
  int lowerPressure = 0;
  int heartRate = 0;

  void OnPointerDown(eng::PointerEventData& e) override;
  void StartChangingValues();
  /// Whether readings are running now.
  bool reading() const { return reading_; }
  static void Reflect(eng::TypeBuilder<BloodPressureGenerator>& t);

 private:
  eng::Routine Readings();
  eng::Routine StopLater();
  bool reading_ = false;
  eng::RoutineHandle readings_;
};

}  // namespace hc
