#pragma once
// DressingItem: the clothes at the end of a treatment (a bandage wound round
// the hand), beside the tool's held-tool component. Dropped on the place named
// "DressingPlace" it dresses the patient once the steps it waits for
// (`lastTwoItems`) are finished: the patient plays "CharacterClothes", the
// level's `allItemsDone` is set and, once the phase is finished, the treatment
// moves on (the camera step after the last phase). Dropped too early, it makes
// the unfinished steps blink instead.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/routine/Routine.h"
#include "treatment/ToolHooks.h"

namespace eng {
class Animator;
class Image;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class DressingItem : public eng::Component, public DressingHooks, public eng::ITriggerHandler {
 public:
  eng::Ref<eng::Animator> characterAnimator;  ///< run-time: the patient's animator
  eng::Ref<eng::Image> itemImageHolder;        ///< scene data without behaviour
  bool alreadyDressed = false;
  /// The tools that must be finished first (held or taping tools).
  std::vector<eng::Ref<eng::SceneObject>> lastTwoItems;
  std::string dressSound = "Sounds/clothes";

  bool CheckIfLastTwoItemsAreFinished() override;

  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;
  static void Reflect(eng::TypeBuilder<DressingItem>& t);

 private:
  eng::Routine EndTreatment();
  bool PutOnBy(const eng::SceneObject* place) const;
};

}  // namespace hc
