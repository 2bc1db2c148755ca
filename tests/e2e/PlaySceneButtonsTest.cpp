// The play scene's buttons on the shipped data, pressed where a child sees
// them: the play disc of every patient's first screen, the phase buttons of a
// three-phase treatment both ways, and the mouth patient's opening.
#include <gtest/gtest.h>

#include <functional>

#include "e2e/PlaySceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace hc::test {
namespace {

class PlaySceneButtons : public PlaySceneFixture {
 public:
  LevelManager* Start(int level) {
    ResetForLevel();
    LevelManager* lm = PlaySceneFixture::Start(level, false);
    Step(2);  // a child may tap at once
    return lm;
  }
  /// A finger taps the middle of what a child sees of `obj`.
  void TapVisible(const eng::SceneObject* obj) {
    ASSERT_NE(obj, nullptr);
    Tap(Autoplay::ButtonPoint(obj));
  }
  void Tap(eng::Vec2 at) {
    finger->BeginTouch(2, at);
    Step(2);
    finger->EndTouch(2, at);
    Step(2);
  }
  static bool Shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeInHierarchy(); }
  eng::SceneObject* StartButton() {
    eng::SceneObject* b = engine->Find("StartButton");
    return b ? b : engine->Find("OpenMouthButton");
  }
  /// Marks a phase's work as done (the tools themselves are tested elsewhere);
  /// the phase guide then offers the next phase.
  void FinishPhase(LevelManager& lm, int phase) {
    lm.phaseQuestsCompleted[static_cast<size_t>(phase)] = lm.phaseQuests[static_cast<size_t>(phase)];
    Step(2);
  }
};

// A graphic a child can see once its object is shown: drawn, not see-through.
bool Visible(const eng::Graphic& g) {
  if (!g.enabled() || g.color.a < 0.05f) return false;
  if (auto* image = dynamic_cast<const eng::Image*>(&g)) return image->GetSprite() != nullptr;
  return true;
}

TEST_F(PlaySceneButtons, EveryButtonOfThePlaySceneTakesTapsOnlyWhereItIsDrawn) {
  ASSERT_NE(Start(1), nullptr);
  int buttons = 0;
  std::function<void(eng::SceneObject*, const eng::Button*)> walk = [&](eng::SceneObject* o, const eng::Button* owner) {
    if (auto* b = o->GetComponent<eng::Button>()) {
      owner = b;
      ++buttons;
    }
    if (auto* g = o->GetComponent<eng::Graphic>(); g && g->raycastTarget && owner) {
      EXPECT_TRUE(Visible(*g)) << "\"" << o->name() << "\" takes taps for the button \"" << owner->gameObject()->name()
                               << "\" but cannot be seen";
    }
    for (auto& c : o->children()) walk(c.get(), owner);
  };
  engine->ForEachRoot([&](eng::SceneObject* r) { walk(r, nullptr); });
  EXPECT_GT(buttons, 8);
}

TEST_F(PlaySceneButtons, ThePlayDiscOfEveryPatientIsWhatStartsTheTreatment) {
  for (int level = 1; level <= 7; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    LevelManager* lm = Start(level);
    ASSERT_NE(lm, nullptr);
    eng::Ref<eng::SceneObject> start = StartButton();
    ASSERT_TRUE(start);
    // The disc stays where it is drawn from the first frame on.
    const eng::Vec2 disc = Autoplay::ButtonPoint(start.get());
    Step(12);
    EXPECT_EQ(Autoplay::ButtonPoint(start.get()).x, disc.x) << "the first screen moves under the finger";
    // The patient itself is no button: a tap on the hand (or face) starts nothing.
    Tap(Autoplay::ScreenOf(lm->characterHolder.get()));
    Advance(1.5);
    ASSERT_TRUE(start) << "a tap beside the disc started the treatment";
    EXPECT_FALSE(Shown(lm->itemsHolder));
    // The disc a child sees does.
    TapVisible(start.get());
    Advance(2.5);
    EXPECT_FALSE(start) << "the play disc is gone once tapped";
    EXPECT_TRUE(Shown(lm->itemsHolder)) << "the tool bar is up";
  }
}

TEST_F(PlaySceneButtons, TheThreePhasesAreWalkedForwardAndBackWithThePhaseButtons) {
  LevelManager* lm = Start(1);
  ASSERT_NE(lm, nullptr);
  ASSERT_EQ(lm->numberOfPhases, 3);
  TapVisible(StartButton());
  Advance(2.0);
  EXPECT_FALSE(Shown(lm->nextPhaseButton)) << "phase 1 is not done yet";
  FinishPhase(*lm, 0);
  ASSERT_TRUE(Shown(lm->nextPhaseButton));
  TapVisible(lm->nextPhaseButton.get());
  Advance(1.0);
  EXPECT_EQ(lm->currentPhase, 1);
  EXPECT_TRUE(Shown(lm->previousPhaseButton));
  FinishPhase(*lm, 1);
  ASSERT_TRUE(Shown(lm->nextPhaseButton));
  TapVisible(lm->nextPhaseButton.get());
  Advance(1.0);
  EXPECT_EQ(lm->currentPhase, 2);
  ASSERT_TRUE(Shown(lm->previousPhaseButton));
  // Back to the middle phase: the first must still be reachable.
  TapVisible(lm->previousPhaseButton.get());
  Advance(1.0);
  EXPECT_EQ(lm->currentPhase, 1);
  ASSERT_TRUE(Shown(lm->previousPhaseButton)) << "the middle phase offers the way back to the first";
  EXPECT_TRUE(Shown(lm->nextPhaseButton));
  TapVisible(lm->previousPhaseButton.get());
  Advance(1.0);
  EXPECT_EQ(lm->currentPhase, 0);
  EXPECT_FALSE(Shown(lm->previousPhaseButton)) << "nothing before the first phase";
  ASSERT_TRUE(Shown(lm->nextPhaseButton));
  TapVisible(lm->nextPhaseButton.get());
  Advance(1.0);
  EXPECT_EQ(lm->currentPhase, 1);
}

TEST_F(PlaySceneButtons, TheOpenedMouthOffersTheNextPhaseOnlyOnceTheFirstIsDone) {
  LevelManager* lm = Start(7);
  ASSERT_NE(lm, nullptr);
  TapVisible(engine->Find("OpenMouthButton"));
  Advance(3.0);
  EXPECT_EQ(engine->Find("OpenMouthButton"), nullptr);
  EXPECT_TRUE(Shown(lm->itemsHolder));
  EXPECT_FALSE(Shown(lm->nextPhaseButton)) << "the first phase cannot be skipped";
  FinishPhase(*lm, 0);
  EXPECT_TRUE(Shown(lm->nextPhaseButton));
}

}  // namespace
}  // namespace hc::test
