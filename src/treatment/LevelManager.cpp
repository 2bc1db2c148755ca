/*
 * Builds one level of the play scene from its table record, then keeps the phase state while it is
 * played. Awake runs SetUp, which reads and checks the record, lays out the tools, destroys unused
 * ones, places the patient and registers the controller last. During play, ReportCompletionCounts
 * raises the counter of currentPhase, and the two later report steps compare it with phaseQuests
 * to play the success effect and to offer the next phase or the camera step. The phase buttons
 * start an animation, while the SlideTo methods change currentPhase and move the tool bar. Code
 * outside the controller connects through function-local statics that exist from their first use.
 */
#include "treatment/LevelManager.h"

#include <cstdio>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "profile/BrawnManager.h"
#include "treatment/GameSound.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/ItemDragScript.h"
#include "treatment/LevelDefinition.h"
#include "treatment/MenuManager.h"
#include "treatment/SceneUtil.h"
#include "treatment/ToolHooks.h"
#include "treatment/VideoItem.h"

namespace hc {

// The signal is built on the first call and is the same object afterwards, so a listener may
// connect before any controller exists, whatever the order of static initialisation.
eng::Signal<>& MissionCompletedSignal() {
  static eng::Signal<> signal;
  return signal;
}

eng::Signal<int>& LevelPlayedThroughSignal() {
  static eng::Signal<int> signal;
  return signal;
}

// Returns a mutable reference: assigning to the result is how a service is wired in. Until then
// the std::function is empty, and calling it would throw std::bad_function_call, so test it first.
RewardedVideoRequest& RewardedVideoRequester() {
  static RewardedVideoRequest request;
  return request;
}

NextPatientRequest& NextPatientRequester() {
  static NextPatientRequest request;
  return request;
}

namespace {

// Compared exactly with the setting stored under a tool's UnlockKey in LayOutPhases. If this text
// changes, settings that hold the present one no longer match and their tools start locked.
constexpr const char* kUnlockedValue = "Raspakovka";

// Hides by transparency and blocks input, but leaves the object active. An object without a
// CanvasGroup is left as it is.
void HideGroup(const eng::Ref<eng::SceneObject>& obj) {
  if (!obj) return;
  if (auto* g = obj->GetComponent<eng::CanvasGroup>()) {
    g->alpha = 0;
    g->interactable = false;
  }
}

// The tool component of a taping tool, as a component (to enable or disable it).
eng::Component* AsComponent(TapingToolHooks* t) { return dynamic_cast<eng::Component*>(t); }

}  // namespace

LevelManager* LevelManager::Current(const char* caller) {
  if (LevelManager* lm = levelManager.get()) return lm;
  eng::Log::Warning(caller, ": there is no level controller; nothing done");
  return nullptr;
}

// --- start-up -----------------------------------------------------------------

void LevelManager::Awake() {
  // Start of the play time that CameraButtonPhaseClicked logs.
  startedAt_ = eng::Time::time();
  // A controller whose set-up fails must not leave the previous (destroyed
  // or stale) one reachable.
  levelManager = nullptr;
  // On false the static reference stays null, so Current() gives callers null and a warning
  // instead of a half-built controller.
  setUp = SetUp();
}

// The order matters: the record is read and checked first, then tools are moved, unused ones
// destroyed and the patient copied. A false return at any step skips the registration at the end.
bool LevelManager::SetUp() {
  levelNumber = BrawnManager::instance().tempLevelId;
  // Levels count from 1 and templates from 0, so level 3 uses characters[2].
  currentCharactersId = levelNumber - 1;
  // Static, so it outlives the scene and would carry the previous level's result into this one if
  // it were not cleared here.
  allItemsDone = false;
  toothOneSet = toothTwoSet = false;
  // Cleared before the read, so after a failed read SlideToNextPhase finds no phase to move to.
  numberOfPhases = 0;

  LevelReadResult read = LoadLevelDefinition(levelNumber);
  if (!read.ok()) {
    eng::Log::Error("LevelManager: level ", levelNumber, " is not set up: ", read.error->Describe());
    return false;
  }
  const LevelDefinition& def = read.definition;
  numberOfPhases = def.numberOfPhases;
  thisCharacterItemsIndices = def.thisCharacterItemsIndices;
  itemDependOnThisItemIndices = def.itemDependOnThisItemIndices;
  itemNeedToBeDoneBeforeIndices = def.itemNeedToBeDoneBeforeIndices;
  currentCharactersId = def.currentCharactersId;

  // Checked before anything moves, so a bad record leaves the scene untouched.
  for (int index : thisCharacterItemsIndices) {
    // Rejects negative indices, indices past the end and empty table entries. KindOf and
    // LayOutPhases later index allItems without a range check and depend on this loop.
    if (index < 0 || index >= static_cast<int>(allItems.size()) || !allItems[index]) {
      eng::Log::Error("LevelManager: level ", levelNumber, ": item index ", index, " is not in the scene's item table (",
                      allItems.size(), " entries)");
      return false;
    }
  }
  // With 8 templates the valid indices are 0 to 7, so level 9 (index 8) stops here. PlacePatient
  // dereferences the template without testing it again.
  if (currentCharactersId < 0 || currentCharactersId >= static_cast<int>(characters.size()) ||
      !characters[currentCharactersId]) {
    eng::Log::Error("LevelManager: level ", levelNumber, ": no patient template ", currentCharactersId, " (",
                    characters.size(), " in the scene)");
    return false;
  }

  // Goes before Prune because its one failure exit comes before it moves anything; a mismatch
  // between phases and counts therefore leaves the scene as it was.
  if (!LayOutPhases(def.countTexts)) return false;
  Prune();
  if (!PlacePatient()) return false;

  // Stays hidden until OpenMouthRoutine or StartTreatmentRoutine shows it at the end of the
  // opening sequence.
  Show(injuriesHolder, false);
  eng::Log::Info("初始化");
  if (itemsHolderAnimator) HideGroup(eng::Ref<eng::SceneObject>(itemsHolderAnimator->gameObject()));

  // Registered after all steps have succeeded, so tool set-ups that run during the layout still
  // find levelManager null.
  levelManager = this;
  return true;
}

// One cursor k runs through the item list across all phases and advances only when a slot accepts
// the item. With counts "1","1", a distance of 1400 and the items hold tool, hold tool, camera:
// phase 0 takes item 0 at x 0 and its camera slot passes over item 1; phase 1 takes item 1 and
// then the camera, both at x 1400. An item of kind Other fits no slot, so k stays on it and
// nothing after it is placed.
std::vector<SlotPlacement> PlanSlots(const std::vector<std::string>& countTexts, int phases, float distanceBetweenPhases,
                                     size_t itemCount, const std::function<SlotItemKind(size_t k)>& kindOf) {
  std::vector<SlotPlacement> out;
  size_t k = 0;
  // kind: 'T' tool slot, '2' the first slot of a two-tool phase (its x depends on
  // the tool kind), 'V' tool slot with the video-lock test, 'C' camera slot.
  auto slot = [&](char kind, int phase, float dx, float y, bool middle) {
    // Slots beyond the end of the list stay empty, and kindOf is not asked about an index that
    // does not exist.
    if (k >= itemCount) return;
    SlotItemKind item = kindOf(k);
    // The conditional picks the rejection test: a camera slot refuses everything but a camera,
    // while the other slot kinds refuse everything but the two tool kinds.
    if (kind == 'C' ? item != SlotItemKind::Camera
                    : item != SlotItemKind::HoldTool && item != SlotItemKind::TapingTool)
      return;  // not for this slot: the next slot looks at the same item
    // Replaces the dx passed in. In phase 1 at a distance of 1400, a hold tool lands at x 1290 and
    // a taping tool at 1330.
    if (kind == '2') dx = item == SlotItemKind::HoldTool ? -110.0f : -70.0f;
    // Phases lie side by side along x: phase 2 with dx -210 gives 2 * 1400 - 210 = 2590.
    // SlideToNextPhase moves the bar by the same distance, so both must use one value.
    out.push_back({phase, k, distanceBetweenPhases * static_cast<float>(phase) + dx, y, kind == 'V', middle});
    ++k;
  };
  for (int i = 0; i < phases && i < static_cast<int>(countTexts.size()); ++i) {
    // The pattern compares the text as written: " 2" counts but places nothing.
    const std::string& text = countTexts[i];
    if (text == "1") {
      slot('T', i, 0, -600, false);
      slot('C', i, 0, -600, false);
    } else if (text == "2") {
      // Covers two tools as well as one tool and a camera. For a hold tool followed by a camera,
      // the first slot takes the tool at -110, the second refuses the camera and the third takes
      // it at 110.
      slot('2', i, 0, -600, false);
      slot('T', i, 70, -600, false);
      slot('C', i, 110, -600, false);
    } else if (text == "3") {
      slot('T', i, -200, -540, false);
      slot('C', i, 0, -540, false);
      slot('T', i, 200, -540, false);
    } else if (text == "4") {
      for (float dx : {-210.0f, -70.0f, 70.0f, 210.0f}) slot('T', i, dx, -540, false);
    } else if (text == "5") {
      // The exact float comparison works because dx is taken straight from the literal 0.0f in the
      // list, with no arithmetic before it.
      for (float dx : {-280.0f, -140.0f, 0.0f, 140.0f, 280.0f}) slot('V', i, dx, -540, dx == 0.0f);
    }
  }
  return out;
}

// k is a position in the level's list, which is then mapped to the scene table. A hold tool is
// tested for before a taping tool; LayOutPhases uses the same precedence, and the two must agree.
// The camera button is recognised by its object name, so renaming that object would stall the slot
// plan at it.
SlotItemKind LevelManager::KindOf(size_t k) const {
  eng::SceneObject* item = allItems[thisCharacterItemsIndices[k]].get();
  if (!item) return SlotItemKind::Other;
  if (item->GetComponent<HoldItemOverItem>()) return SlotItemKind::HoldTool;
  if (item->GetComponent<TapingToolHooks>()) return SlotItemKind::TapingTool;
  if (item->name() == "CameraButton") return SlotItemKind::Camera;
  return SlotItemKind::Other;
}

// Fills the counters, asks PlanSlots where the items go, then moves them and runs their set-ups.
// SetUp must have checked the item indices before this call.
bool LevelManager::LayOutPhases(const std::vector<std::string>& countTexts) {
  if (numberOfPhases > static_cast<int>(countTexts.size())) {
    eng::Log::Error("LevelManager: level ", levelNumber, ": ", numberOfPhases, " phases but ", countTexts.size(), " counts");
    return false;
  }
  // The clamp matters because a negative phase count cast to size_t would ask for a huge vector.
  phaseItems.assign(static_cast<size_t>(std::max(numberOfPhases, 0)), {});
  for (int i = 0; i < numberOfPhases; ++i) {
    // Appends to the lists, so entry i belongs to phase i as long as both were empty at the start.
    // Text that is not an integer counts as 0.
    phaseQuests.push_back(ParseLevelInt(countTexts[i]).value_or(0));
    phaseQuestsCompleted.push_back(0);
  }
  // The plan sees the scene through the KindOf callback alone, which keeps the slot rules free of
  // scene objects.
  auto plan = PlanSlots(countTexts, numberOfPhases, static_cast<float>(distanceBetweenPhases),
                        thisCharacterItemsIndices.size(), [this](size_t k) { return KindOf(k); });
  for (const SlotPlacement& p : plan) {
    eng::SceneObject* item = allItems[thisCharacterItemsIndices[p.k]].get();
    // Through the rect when there is one: a rect that has not laid itself
    // out yet (its object inactive) would write its old place back.
    if (auto* rt = item->GetComponent<eng::RectTransform>()) rt->SetAnchoredPosition({p.x, p.y});
    item->SetLocalPosition({p.x, p.y, 0});
    phaseItems[p.phase].emplace_back(item);
    auto* hold = item->GetComponent<HoldItemOverItem>();
    auto* taping = hold ? nullptr : item->GetComponent<TapingToolHooks>();
    if (!hold && !taping) continue;  // the camera button: no set-up
    auto* drag = item->GetComponent<ItemDragScript>();
    // The set-ups come after the placement: the drag component records it as home.
    if (hold) {
      // The middle tool of a five-slot phase gets its spots when the mouth opens.
      if (!(p.middle && item->name() == "Item20")) hold->SetItemAwake();
    } else {
      taping->SetItemAwake();
    }
    if (drag) drag->ItemDragAwake();
    if (!p.videoSlot) continue;
    // A tool in a five-slot phase that has no VideoItem is not subject to the lock and stays
    // enabled.
    if (auto* lock = item->GetComponent<VideoItem>()) {
      if (eng::Prefs::GetString(lock->UnlockKey()) == kUnlockedValue) {
        lock->UnlockVideoItem();
      } else {
        // Locking switches off the tool and drag components but not the object, so the tool keeps
        // its place and its entry in phaseItems.
        if (hold) hold->SetEnabled(false);
        else if (auto* c = AsComponent(taping)) c->SetEnabled(false);
        if (drag) drag->SetEnabled(false);
      }
    }
  }
  return true;
}

// Destroys hold and taping tools that the level does not list, together with their targets.
// Entries with neither component, such as the camera button, are kept. A target named by both an
// unused and a used tool goes with the unused one, so tools of different patients must not share
// targets.
void LevelManager::Prune() {
  eng::Engine& engine = *eng::Engine::Current();
  std::set<int> used(thisCharacterItemsIndices.begin(), thisCharacterItemsIndices.end());
  for (size_t j = 0; j < allItems.size(); ++j) {
    // j is an index into the scene table: if the level lists 0 and 3 of five entries, then 1, 2
    // and 4 are examined. allItems itself is not shortened, so indices keep their meaning for
    // later users such as OpenMouthRoutine.
    if (used.count(static_cast<int>(j))) continue;
    eng::SceneObject* item = allItems[j].get();
    if (!item) continue;
    if (auto* hold = item->GetComponent<HoldItemOverItem>()) {
      // The targets are reached through the tool's own list, so they are dealt with before the
      // tool.
      for (auto& t : hold->allTargetItems)
        if (t) engine.Destroy(t.get());
      engine.Destroy(item);
    } else if (auto* taping = item->GetComponent<TapingToolHooks>()) {
      for (auto& t : taping->TapingTargets())
        if (t) engine.Destroy(t.get());
      engine.Destroy(item);
    }
  }
}

// A missing holder fails the start-up, but a patient without an animator only gets a warning and
// the level goes on.
bool LevelManager::PlacePatient() {
  eng::Engine& engine = *eng::Engine::Current();
  eng::SceneObject* templ = characters[currentCharactersId].get();
  if (!characterHolder) {
    eng::Log::Error("LevelManager: no characterHolder to place the patient in");
    return false;
  }
  // The copy keeps the template's rotation and own active flag; it must be
  // the holder's first child (the dressing reads it there).
  eng::SceneObject* copy = engine.Instantiate(templ, characterHolder.get(), false);
  copy->SetLocalScale(templ->localScale());
  // The rect's anchored position takes precedence over the local one when the template has a rect;
  // z is set to 0 in either case.
  eng::Vec2 anchored{templ->localPosition().x, templ->localPosition().y};
  if (auto* rt = templ->GetComponent<eng::RectTransform>()) anchored = rt->anchoredPosition();
  copy->SetLocalPosition({anchored.x, anchored.y, 0});
  if (auto* rt = copy->GetComponent<eng::RectTransform>()) rt->SetAnchoredPosition(anchored);
  characterAnimator = copy->childCount() > 0 ? AnimatorOf(copy->GetChild(0)) : nullptr;
  if (!characterAnimator) eng::Log::Warning("LevelManager: the patient \"", templ->name(), "\" has no animator on its first child");
  return true;
}

// --- phase state ----------------------------------------------------------------

bool LevelManager::CheckIfPhaseIsFinished() const {
  // A phase outside either list counts as unfinished. This covers a level with no phases, where
  // the lists have no entry for phase 0.
  if (currentPhase < 0 || currentPhase >= static_cast<int>(phaseQuests.size()) ||
      currentPhase >= static_cast<int>(phaseQuestsCompleted.size()))
    return false;
  // Tests equality, not "at least": with a need of 2 the answer is true at 2 and false again at 3.
  // Callers therefore have to ask right after the report that was counted.
  return phaseQuests[currentPhase] == phaseQuestsCompleted[currentPhase];
}

// currentPhase is read after the wait, so a phase change within that tenth of a second is taken
// into account.
eng::Routine LevelManager::ActivatePhase() {
  co_await eng::WaitSeconds(0.1f);
  eng::SceneObject* current =
      currentPhase >= 0 && currentPhase < static_cast<int>(phasesHolder.size()) ? phasesHolder[currentPhase].get() : nullptr;
  // Several phases may share one holder object. If entries 0 and 1 are the same object and phase 0
  // is current, the comparison with current keeps entry 1 from hiding what entry 0 has just shown.
  for (size_t i = 0; i < phasesHolder.size(); ++i) {
    if (static_cast<int>(i) == currentPhase) Show(phasesHolder[i], true);
    else if (phasesHolder[i].get() != current) Show(phasesHolder[i], false);
  }
}

// Starts the animation and swaps the buttons but leaves currentPhase alone; SlideToNextPhase
// changes it.
void LevelManager::NextPhaseClicked() {
  PlayState(phasesAnimator.get(), "Phase1To2");
  Show(previousPhaseButton, true);
  Show(nextPhaseButton, false);
}

// Works with the phase being left, since currentPhase has not been lowered yet: from phase 2 the
// back button stays (2 - 1 > 0), from phase 1 it goes.
void LevelManager::PreviousPhaseClicked() {
  PlayState(phasesAnimator.get(), "Phase2To1");
  // With three phases the middle one must still lead back to the first.
  Show(previousPhaseButton, currentPhase - 1 > 0);
  Show(nextPhaseButton, true);
}

// currentPhase changes at once, before the bar has moved, so reports made during the slide count
// for the new phase. In the last phase the call does nothing: with 3 phases, 2 + 1 >= 3 returns.
void LevelManager::SlideToNextPhase() {
  if (currentPhase + 1 >= numberOfPhases) return;
  ++currentPhase;
  // Derived from the phase number, not from where the bar is, so an interrupted slide adds no
  // drift. Phase 2 at a distance of 1400 gives -2800.
  slideTo_ = -static_cast<float>(distanceBetweenPhases) * static_cast<float>(currentPhase);
  // Two slides running together would both write the holder's position; the new one starts from
  // wherever the old one stopped.
  if (slide_) StopRoutine(slide_);
  slide_ = StartRoutine(SlideRoutine());
}

void LevelManager::SlideToPreviousPhase() {
  if (currentPhase <= 0) return;
  --currentPhase;
  slideTo_ = -static_cast<float>(distanceBetweenPhases) * static_cast<float>(currentPhase);
  if (slide_) StopRoutine(slide_);
  slide_ = StartRoutine(SlideRoutine());
}

// Moves the bar from its present x to slideTo_ in 0.45 s and then starts ActivatePhase. Without an
// innerItemsHolder the movement is skipped, but the phase is still activated.
eng::Routine LevelManager::SlideRoutine() {
  PlayGameSound("Sounds/whoosh");
  if (innerItemsHolder) {
    slideFrom_ = innerItemsHolder->localPosition().x;
    const float duration = 0.45f;
    for (float t = 0; t < duration;) {
      t += eng::Time::deltaTime();
      // Clamped so that a long frame cannot carry the bar past its target; the last step has u = 1
      // and lands on slideTo_.
      float u = std::min(t / duration, 1.0f);
      // Eases in and out: a quarter of the time gives about 0.16 of the way, half the time gives
      // 0.5, and 1 stays 1.
      u = u * u * (3 - 2 * u);
      // The holder can be destroyed between frames, so it is tested again after each wait; in that
      // case the phase objects are not switched.
      if (!innerItemsHolder) co_return;
      eng::Vec3 p = innerItemsHolder->localPosition();
      p.x = slideFrom_ + (slideTo_ - slideFrom_) * u;
      innerItemsHolder->SetLocalPosition(p);
      if (u >= 1) break;
      co_await eng::NextFrame();
    }
  }
  // Cleared first, so the next slide does not try to stop a finished routine. ActivatePhase runs
  // as a routine of its own, which stopping slide_ does not cancel.
  slide_ = {};
  StartRoutine(ActivatePhase());
}

// --- movement locks ---------------------------------------------------------------

void LevelManager::DeactivateInnerItemsMovement() {
  // Reaches direct children only; those without an ItemDragScript are passed over.
  if (!innerItemsHolder) return;
  for (auto& child : innerItemsHolder->children())
    if (auto* d = child->GetComponent<ItemDragScript>()) d->SetEnabled(false);
}

void LevelManager::ActivateInnerItemsMovement() {
  if (!innerItemsHolder) return;
  for (auto& child : innerItemsHolder->children())
    if (auto* d = child->GetComponent<ItemDragScript>()) d->SetEnabled(true);
}

void LevelManager::DeactivateOuterItemsMovement() {
  for (auto& item : outerItems)
    if (item)
      if (auto* d = item->GetComponent<ItemDragScript>()) d->SetEnabled(false);
}

// --- camera step, clock, hand, mouth, water, video -----------------------------------

void LevelManager::CameraButtonPhaseClicked() {
  // Reached from the camera button and also from ReportCompletionNextStep after the last phase.
  // The button changes may repeat; what follows the cameraStepShown test happens once per
  // controller.
  HideGroup(nextPhaseButton);
  HideGroup(previousPhaseButton);
  HideGroup(cameraPhaseButton);
  Show(nextPatientButton, true);
  if (cameraStepShown) return;
  cameraStepShown = true;
  PlayGameSound("Sounds/camera");
  PlayGameSound("Sounds/voice_thanks", 0.8f);
  PlaySuccessEffect();
  std::printf("level %d complete\n", levelNumber);
  // Standard output is usually buffered when it goes to a pipe or file; flushing lets a reader see
  // the line immediately.
  std::fflush(stdout);
  eng::Log::Info("level ", levelNumber, " complete after ", reportedMissions, " reports, ",
                 static_cast<float>(eng::Time::time() - startedAt_), " s of game time");
  LevelPlayedThroughSignal().Emit(levelNumber);
}

void LevelManager::PlayClockAnimation() { StartRoutine(ClockRoutine()); }

// The holder is shown for a fixed 3.9 s that is not tied to the animation's length, so a longer
// clip needs a longer wait here.
eng::Routine LevelManager::ClockRoutine() {
  Show(clockAnimationHolder, true);
  if (clockAnimationHolder && clockAnimationHolder->childCount() > 0)
    PlayState(AnimatorOf(clockAnimationHolder->GetChild(0)), "SmallClockActive");
  PlayGameSound("Sounds/tick");
  co_await eng::WaitSeconds(3.9f);
  Show(clockAnimationHolder, false);
}

// Either state leads to the other. In any other state the hand keeps its pose, but the patient's
// clothes animation is still played.
void LevelManager::ToggleTurnHandButton() {
  if (IsInState(handAnimator.get(), "FrontToBackTurn")) PlayState(handAnimator.get(), "BackToFrontTurn");
  else if (IsInState(handAnimator.get(), "BackToFrontTurn")) PlayState(handAnimator.get(), "FrontToBackTurn");
  PlayState(characterAnimator.get(), "CharacterClothes");
}

void LevelManager::OpenMouth() { StartRoutine(OpenMouthRoutine()); }

// Runs on fixed waits: the zoom at 1.0 s, the item bar and mouth at 1.2 s, the cover removed and
// the injuries shown at 1.64 s. Then the water and the two teeth are wired to their tools. A
// missing object ends the routine with an error, and wiring done up to that point stays.
eng::Routine LevelManager::OpenMouthRoutine() {
  eng::Engine& engine = *eng::Engine::Current();
  // The start button and the hand hint go before the first wait, since nothing else here guards
  // against a second start of the sequence.
  if (eng::SceneObject* button = engine.Find("OpenMouthButton")) engine.Destroy(button);
  if (startGameHandClickHolder) engine.Destroy(startGameHandClickHolder.get());
  co_await eng::WaitSeconds(1.0f);
  if (characterHolder) PlayState(AnimatorOf(characterHolder.get()), "CharacterZoomAnimation");
  co_await eng::WaitSeconds(0.2f);
  ShowItemBar();
  PlayState(characterAnimator.get(), "CharacterDNormalMouthOpen");
  co_await eng::WaitSeconds(0.14f);
  co_await eng::WaitSeconds(0.3f);
  if (eng::SceneObject* cover = engine.Find("ItemsCoverImage")) engine.Destroy(cover);
  // The next-phase button waits for the first phase to be done (PhaseGuide);
  // shown now it would let the whole first phase be skipped.
  Show(injuriesHolder, true);

  eng::SceneObject* water = engine.Find("WaterRemovalPlace");
  if (!water) {
    eng::Log::Error("OpenMouth: no object \"WaterRemovalPlace\"; the mouth is not wired");
    co_return;
  }
  waterInMouth = water;
  if (sidetoolsHolder && sidetoolsHolder->childCount() > 1) {
    if (auto* side = sidetoolsHolder->GetChild(1)->GetComponent<SideToolHooks>()) side->SetTarget(water);
  }
  // Index 3 refers to the scene's item table, not to the level's list, so reordering that table
  // breaks this wiring. The loop below writes entries 0 and 1 without growing the lists, hence the
  // size tests.
  auto* tooth = allItems.size() > 3 && allItems[3] ? allItems[3]->GetComponent<HoldItemOverItem>() : nullptr;
  if (!tooth || tooth->allTargetItems.size() < 2 || tooth->allIndicatorImagesObjectHolders.size() < 2) {
    eng::Log::Error("OpenMouth: item 3 must be a held tool with two targets and two indicators");
    co_return;
  }
  const char* names[2] = {"RottenTooth1", "RottenTooth2"};
  for (int i = 0; i < 2; ++i) {
    eng::SceneObject* rotten = engine.Find(names[i]);
    if (!rotten || rotten->childCount() < 2) {
      eng::Log::Error("OpenMouth: no object \"", names[i], "\" with a picture and an indicator child");
      co_return;
    }
    // Each tooth object must have the picture as child 0 and the indicator as child 1. Just the
    // picture's Canvas component is destroyed, not the picture.
    tooth->allTargetItems[i] = rotten;
    if (auto* canvas = rotten->GetChild(0)->GetComponent<eng::Canvas>()) engine.Destroy(canvas);
    tooth->allIndicatorImagesObjectHolders[i] = rotten->GetChild(1);
  }
  // Runs after both entries are replaced, so the tool sets itself up with the teeth found here.
  tooth->SetItemAwake();
}

void LevelManager::StartTreatment() { StartRoutine(StartTreatmentRoutine()); }

// The shorter counterpart of OpenMouthRoutine: the zoom at 0.3 s, the item bar at 0.5 s, the
// injuries at 0.94 s, with no tool wiring.
eng::Routine LevelManager::StartTreatmentRoutine() {
  eng::Engine& engine = *eng::Engine::Current();
  if (eng::SceneObject* button = engine.Find("StartButton")) engine.Destroy(button);
  if (startGameHandClickHolder) engine.Destroy(startGameHandClickHolder.get());
  // The clip is chosen by level number: level 3 plays "Sounds/voice3", so a new level needs a clip
  // of that name.
  PlayGameSound("Sounds/voice" + std::to_string(levelNumber));
  co_await eng::WaitSeconds(0.3f);
  if (characterHolder) PlayState(AnimatorOf(characterHolder.get()), "CharacterZoomAnimation");
  co_await eng::WaitSeconds(0.2f);
  ShowItemBar();
  co_await eng::WaitSeconds(0.44f);
  if (eng::SceneObject* cover = engine.Find("ItemsCoverImage")) engine.Destroy(cover);
  Show(injuriesHolder, true);
}

void LevelManager::ShowItemBar() {
  Show(itemsHolder, true);
  PlayState(itemsHolderAnimator.get(), "ShowItems");
}

void LevelManager::ActivateWaterInMouth() {
  if (!waterInMouth) return;
  auto* box = waterInMouth->GetComponent<eng::BoxCollider2D>();
  // The enabled collider doubles as the mark that the water is already there, so a repeated call
  // does not replay the fill. Once something disables it, the next call fills the mouth again.
  if (!box || box->enabled()) return;
  if (waterInMouth->childCount() > 0) PlayState(AnimatorOf(waterInMouth->GetChild(0)), "WaterFill");
  box->SetEnabled(true);
}

void LevelManager::ShowVideoRewardPopup() {
  if (!menuManager || !showVideoRewardPopup) {
    eng::Log::Warning("ShowVideoRewardPopup: no menu manager or no offer popup in this scene");
    return;
  }
  menuManager->ShowPopUpMenu(showVideoRewardPopup.get());
}

void LevelManager::NextPatientClicked() {
  // The shell moves on as from its own screens: a brawn, the loading scene.
  if (const NextPatientRequest& next = NextPatientRequester()) {
    next();
    return;
  }
  eng::Log::Warning("next patient: no shell to start the next level in this build; nothing done");
}

// --- completion report -------------------------------------------------------------

void LevelManager::ReportCompletionCounts() {
  // A report for a phase that does not exist still raises reportedMissions and is still signalled,
  // so the game panel's count does not fall behind.
  if (currentPhase >= 0 && currentPhase < static_cast<int>(phaseQuestsCompleted.size()))
    phaseQuestsCompleted[currentPhase] += 1;
  else
    eng::Log::Warning("completion report: phase ", currentPhase, " does not exist; counted for the game panel only");
  ++reportedMissions;
  if (currentPhase >= 0 && currentPhase < static_cast<int>(phaseQuests.size()))
    eng::Log::Info("completion ", reportedMissions, ": phase ", currentPhase + 1, " at ", phaseQuestsCompleted[currentPhase],
                   " of ", phaseQuests[currentPhase]);
  // Sent after the counters are raised, so listeners that read them see this completion included.
  MissionCompletedSignal().Emit();
}

// Must follow ReportCompletionCounts, because it judges the counter as it stands.
void LevelManager::ReportCompletionPhaseCheck() {
  if (CheckIfPhaseIsFinished()) PlaySuccessEffect();
}

// Also relies on the completion having been counted already. With 3 phases, finishing phase 0 or 1
// shows the next-phase button and finishing phase 2 runs the camera step.
void LevelManager::ReportCompletionNextStep() {
  if (!CheckIfPhaseIsFinished()) return;
  if (currentPhase < static_cast<int>(phaseQuests.size()) - 1) Show(nextPhaseButton, true);
  else CameraButtonPhaseClicked();
}

void LevelManager::PlaySuccessEffect() {
  // Without a particle holder the success sound is left out too.
  if (!successParticleHolder) return;
  PlayParticlesOn(successParticleHolder.get());
  PlayGameSound("Sounds/success");
}

// Members are registered under text names, so renaming one in C++ does not change the name it is
// looked up by. Values worked out at start-up, such as characterAnimator and levelNumber, are not
// registered.
void LevelManager::Reflect(eng::TypeBuilder<LevelManager>& t) {
  t.Order(-100)
      .Field("distanceBetweenPhases", &LevelManager::distanceBetweenPhases)
      .Field("successParticleHolder", &LevelManager::successParticleHolder)
      .Field("phaseQuests", &LevelManager::phaseQuests)
      .Field("phaseQuestsCompleted", &LevelManager::phaseQuestsCompleted)
      .Field("currentPhase", &LevelManager::currentPhase)
      .Field("phasesHolder", &LevelManager::phasesHolder)
      .Field("previousPhaseButton", &LevelManager::previousPhaseButton)
      .Field("nextPhaseButton", &LevelManager::nextPhaseButton)
      .Field("cameraPhaseButton", &LevelManager::cameraPhaseButton)
      .Field("phasesAnimator", &LevelManager::phasesAnimator)
      .Field("itemsHolderAnimator", &LevelManager::itemsHolderAnimator)
      .Field("outerItems", &LevelManager::outerItems)
      .Field("innerItemsHolder", &LevelManager::innerItemsHolder)
      .Field("characterHolder", &LevelManager::characterHolder)
      .Field("characters", &LevelManager::characters)
      .Field("menuManager", &LevelManager::menuManager)
      .Field("nextPatientButton", &LevelManager::nextPatientButton)
      .Field("clockAnimationHolder", &LevelManager::clockAnimationHolder)
      .Field("handAnimator", &LevelManager::handAnimator)
      .Field("injuriesHolder", &LevelManager::injuriesHolder)
      .Field("allItems", &LevelManager::allItems)
      .Field("itemsHolder", &LevelManager::itemsHolder)
      .Field("waterInMouth", &LevelManager::waterInMouth)
      .Field("sidetoolsHolder", &LevelManager::sidetoolsHolder)
      .Field("startGameHandClickHolder", &LevelManager::startGameHandClickHolder)
      .Field("showVideoRewardPopup", &LevelManager::showVideoRewardPopup)
      .Method("ActivatePhase", &LevelManager::ActivatePhase)
      .Method("PreviousPhaseClicked", &LevelManager::PreviousPhaseClicked)
      .Method("NextPhaseClicked", &LevelManager::NextPhaseClicked)
      .Method("DeactivateOuterItemsMovement", &LevelManager::DeactivateOuterItemsMovement)
      .Method("DeactivateInnerItemsMovement", &LevelManager::DeactivateInnerItemsMovement)
      .Method("ActivateInnerItemsMovement", &LevelManager::ActivateInnerItemsMovement)
      .Method("CameraButtonPhaseClicked", &LevelManager::CameraButtonPhaseClicked)
      .Method("PlayClockAnimation", &LevelManager::PlayClockAnimation)
      .Method("ToggleTurnHandButton", &LevelManager::ToggleTurnHandButton)
      .Method("OpenMouth", &LevelManager::OpenMouth)
      .Method("ActivateWaterInMouth", &LevelManager::ActivateWaterInMouth)
      .Method("ShowVideoRewardPopup", &LevelManager::ShowVideoRewardPopup)
      .Method("StartTreatment", &LevelManager::StartTreatment)
      .Method("NextPatientClicked", &LevelManager::NextPatientClicked)
      .Method("SlideToNextPhase", &LevelManager::SlideToNextPhase)
      .Method("SlideToPreviousPhase", &LevelManager::SlideToPreviousPhase);
}

}  // namespace hc
