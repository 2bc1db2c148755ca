#pragma once
// LevelManager: the play scene's level controller. At creation it reads the
// patient's level definition, lays the tools out in the tool bar phase by
// phase, removes the tools this patient does not use and places the patient;
// then it registers itself as the process-wide `levelManager`. During play it
// takes the completion reports of the tools and mini-games, answers whether
// the current phase is finished, switches phases, locks tool movement and
// runs the clock, water, mouth-opening and hand-turn effects, and finally the
// camera step with the next-patient button.
//
// Sections: hooks for the game panel | scene data | level data | operations |
// completion report | start-up helpers.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"

namespace eng {
class Animator;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class MenuManager;
class HoldItemOverItem;

// --- hooks for the game panel -------------------------------------------------
/// Step 2 of the completion report: one completed mission. The game panel
/// connects its CompleteMission here (it counts to the win).
eng::Signal<>& MissionCompletedSignal();
/// The camera step has shown: the level (number given) is played through.
/// Until the game panel takes the win over, the controller also prints
/// "level N complete" on stdout.
eng::Signal<int>& LevelPlayedThroughSignal();
/// Asks for a rewarded video with a placement tag; `done` runs once, true when
/// the reward was earned. The app wires the shell's service in at start-up;
/// while none is wired, nothing is asked and `done` never runs.
using RewardedVideoRequest = std::function<void(const std::string& tag, std::function<void(bool)> done)>;
RewardedVideoRequest& RewardedVideoRequester();
/// Starts the next patient for the next-patient button, by the shell's rules
/// (a brawn, the loading scene). The app wires it in; while none is wired the
/// button only logs.
using NextPatientRequest = std::function<void()>;
NextPatientRequest& NextPatientRequester();

// --- the slot rules, as a plan -------------------------------------------------------
/// What the slot sequences see of an item of the scene's item table.
enum class SlotItemKind { HoldTool, TapingTool, Camera, Other };
/// One placed item: entry k of the level's item list goes to (x, y) of phase `phase`.
struct SlotPlacement {
  int phase = 0;
  size_t k = 0;
  float x = 0, y = 0;
  bool videoSlot = false;  // a slot of a five-slot phase (video-lock test)
  bool middle = false;     // its middle slot
};
/// Runs the slot sequences of every phase over the level's listed items and
/// returns the placements in slot order. An item that no slot takes (a stall,
/// or a list longer than the slots) is not in the result.
std::vector<SlotPlacement> PlanSlots(const std::vector<std::string>& countTexts, int phases, float distanceBetweenPhases,
                                     size_t itemCount, const std::function<SlotItemKind(size_t k)>& kindOf);
/// Checks the level table against the play scene's item table, for --validate-data:
/// every record reads, every index exists, every listed item finds its slot,
/// each level counts at least ten completions. One line per problem.
std::vector<std::string> ValidateLevelTable();

class LevelManager : public eng::Component {
 public:
  // --- process-wide state
  /// The current controller; null before the first successful start-up and
  /// while a start-up runs (a failed one leaves it null). Gone with its scene.
  static inline eng::Ref<LevelManager> levelManager;
  /// The dressing step has finished the treatment; reset at every start-up.
  static inline bool allItemsDone = false;
  /// The current controller, or null with a log line naming `caller`.
  static LevelManager* Current(const char* caller);

  // --- scene data
  int distanceBetweenPhases = 1400;
  eng::Ref<eng::SceneObject> successParticleHolder;
  std::vector<int> phaseQuests;
  std::vector<int> phaseQuestsCompleted;
  int currentPhase = 0;
  std::vector<eng::Ref<eng::SceneObject>> phasesHolder;
  eng::Ref<eng::SceneObject> previousPhaseButton, nextPhaseButton, cameraPhaseButton;
  eng::Ref<eng::Animator> phasesAnimator;
  eng::Ref<eng::Animator> itemsHolderAnimator;
  std::vector<eng::Ref<eng::SceneObject>> outerItems;
  eng::Ref<eng::SceneObject> innerItemsHolder;
  eng::Ref<eng::SceneObject> characterHolder;
  eng::Ref<eng::Animator> characterAnimator;
  std::vector<eng::Ref<eng::SceneObject>> characters;
  eng::Ref<MenuManager> menuManager;
  eng::Ref<eng::SceneObject> nextPatientButton;
  eng::Ref<eng::SceneObject> clockAnimationHolder;
  eng::Ref<eng::Animator> handAnimator;
  eng::Ref<eng::SceneObject> injuriesHolder;
  std::vector<eng::Ref<eng::SceneObject>> allItems;
  eng::Ref<eng::SceneObject> itemsHolder;
  eng::Ref<eng::SceneObject> waterInMouth;
  eng::Ref<eng::SceneObject> sidetoolsHolder;
  eng::Ref<eng::SceneObject> startGameHandClickHolder;
  eng::Ref<eng::SceneObject> showVideoRewardPopup;

  // --- from the level definition
  int numberOfPhases = 0;
  std::vector<int> thisCharacterItemsIndices;
  std::vector<int> itemDependOnThisItemIndices;
  std::vector<int> itemNeedToBeDoneBeforeIndices;
  int currentCharactersId = 0;
  /// Set by the tooth popups.
  bool toothOneSet = false, toothTwoSet = false;

  // --- run-time state beyond the table
  /// Level number this controller set up (1-based).
  int levelNumber = 1;
  /// Per phase, the items the layout placed (camera button included).
  std::vector<std::vector<eng::Ref<eng::SceneObject>>> phaseItems;
  /// Completion reports made so far (step 2), for the game panel and tests.
  int reportedMissions = 0;
  bool cameraStepShown = false;
  /// Start-up finished and registered.
  bool setUp = false;

  // --- operations
  bool CheckIfPhaseIsFinished() const;
  eng::Routine ActivatePhase();
  void PreviousPhaseClicked();
  void NextPhaseClicked();
  void DeactivateOuterItemsMovement();
  void DeactivateInnerItemsMovement();
  void ActivateInnerItemsMovement();
  void CameraButtonPhaseClicked();
  void PlayClockAnimation();
  void ToggleTurnHandButton();
  void OpenMouth();
  void ActivateWaterInMouth();
  void ShowVideoRewardPopup();
  /// Hand patients' start: the tap on the patient that OpenMouth is for the
  /// mouth patient, without the mouth wiring.
  void StartTreatment();
  /// The next-patient button: the next level, as the level list starts one
  /// (through NextPatientRequester).
  void NextPatientClicked();
  /// Phase animation events: move the tool bar one phase on or back and
  /// make that phase current.
  void SlideToNextPhase();
  void SlideToPreviousPhase();

  // --- completion report
  /// Steps 1 and 2: count one completion for the current phase and report it to the game panel.
  void ReportCompletionCounts();
  /// Step 3: the success effect when the current phase is now finished.
  void ReportCompletionPhaseCheck();
  /// The extra step of mini-games and taping: next-phase button or camera step after a finished phase.
  void ReportCompletionNextStep();
  void PlaySuccessEffect();

  void Awake() override;
  static void Reflect(eng::TypeBuilder<LevelManager>& t);

 private:
  bool SetUp();
  bool LayOutPhases(const std::vector<std::string>& countTexts);
  SlotItemKind KindOf(size_t k) const;
  void Prune();
  bool PlacePatient();
  void ShowItemBar();
  eng::Routine ClockRoutine();
  eng::Routine OpenMouthRoutine();
  eng::Routine StartTreatmentRoutine();
  eng::Routine SlideRoutine();
  float slideFrom_ = 0, slideTo_ = 0;
  double startedAt_ = 0;
  eng::RoutineHandle slide_;
};

}  // namespace hc
