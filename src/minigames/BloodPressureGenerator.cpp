/*
 * Runs the flickering cuff display between the first and last pump. A press reads the count of the
 * TapingItem beside it and starts one of two routines: Readings, which loops until it is stopped,
 * or StopLater, which stops it and reports the step done. The flag reading_ links them and keeps a
 * second loop from starting.
 */
#include "minigames/BloodPressureGenerator.h"

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "minigames/MiniGameReport.h"
#include "minigames/TapingItem.h"
#include "treatment/GameSound.h"
#include "treatment/SceneUtil.h"

namespace hc {

void BloodPressureGenerator::OnPointerDown(eng::PointerEventData&) {
  const TapingItem* t = GetComponent<TapingItem>();
  // Only on the arm. The taping tool may take this press before or after us;
  // its count changes only when the pump is over, so it reads the same here.
  if (!t || !t->readyForTapping) return;
  // The count may still be 0 on a quick second press, so reading_ is checked as well.
  if (t->tapsOnItem == 0 && !reading_) StartChangingValues();
  // With 5 taps needed, the last press sees a count of 4. With 1 needed, the same press starts the
  // readings and schedules their end.
  if (t->tapsOnItem == t->tapsNeeded - 1) StartRoutine(StopLater());
}

void BloodPressureGenerator::StartChangingValues() {
  reading_ = true;
  Show(displayHolder, true);
  readings_ = StartRoutine(Readings());
}

eng::Routine BloodPressureGenerator::Readings() {
  for (;;) {
    upperPressure = eng::Random::Range(100, 139);
    lowerPressure = eng::Random::Range(65, 95);
    heartRate = eng::Random::Range(55, 90);
    if (eng::Text* text = bloodPressureText.get())
      text->text = std::to_string(upperPressure) + "\n" + std::to_string(lowerPressure) + "\n" + std::to_string(heartRate);
    co_await eng::WaitSeconds(0.1f);
  }
}

eng::Routine BloodPressureGenerator::StopLater() {
  co_await eng::WaitSeconds(0.7f);
  // Repeated last presses can start several of these routines; the first to finish clears
  // reading_, so the others leave without a second sound or report.
  if (!reading_) co_return;
  StopRoutine(readings_);
  reading_ = false;
  PlayGameSound(readySound);
  MiniGameReport::Done(*this);
}

void BloodPressureGenerator::Reflect(eng::TypeBuilder<BloodPressureGenerator>& t) {
  using T = BloodPressureGenerator;
  t.Field("bloodPressureText", &T::bloodPressureText)
      .Field("displayHolder", &T::displayHolder)
      .Field("readySound", &T::readySound)
      .Method("StartChangingValues", &T::StartChangingValues);
}

}  // namespace hc
