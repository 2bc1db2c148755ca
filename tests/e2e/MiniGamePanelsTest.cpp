// The mini-game panels of the shipped play scene fit every landscape screen
// shape a child's device has: everything they draw (outside their clipped
// views) lies inside the screen, from 4:3 to 21:9.
#include <gtest/gtest.h>

#include <string>

#include "e2e/PlaySceneFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "treatment/MenuManager.h"

namespace hc::test {
namespace {

using MiniGamePanels = PlaySceneFixture;

// Whether `obj` or an ancestor below `top` clips its children (what they draw beyond it is not seen).
bool Clipped(const eng::SceneObject* obj, const eng::SceneObject* top) {
  for (const eng::SceneObject* o = obj->parent(); o && o != top; o = o->parent())
    if (o->GetComponent<eng::RectMask2D>()) return true;
  return false;
}

TEST_F(MiniGamePanels, EveryPanelDrawsInsideTheScreenFromFourThirdsToTwentyOneNinths) {
  const struct {
    int level;
    const char* panel;
  } panels[] = {{3, "NeedlePanel"}, {4, "PotionPanel"}, {6, "BonePuzzlePanel"}, {7, "ToothFillingPanel"},
                {7, "MouthBacteriaPanel"}};
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 800}, std::pair{1280, 720}, std::pair{2340, 1080},
                      std::pair{2560, 1080}}) {
    for (const auto& p : panels) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + p.panel);
      eng::Screen::Set(w, h, 96);
      ResetForLevel();
      LevelManager* lm = Start(p.level, false);
      ASSERT_NE(lm, nullptr);
      Step(2);
      eng::SceneObject* panel = nullptr;
      for (auto& entry : lm->menuManager->disabledObjects)
        if (entry && entry->name() == p.panel) panel = entry.get();
      ASSERT_NE(panel, nullptr);
      lm->menuManager->ShowPopUpMenu(panel);
      Step(40);  // open
      eng::Canvas::EnsureLayout();
      int checked = 0;
      for (eng::Graphic* g : panel->GetComponentsInChildren<eng::Graphic>(false)) {
        eng::SceneObject* o = g->gameObject();
        if (o->name() == "Dim" || Clipped(o, panel) || !g->rectTransform()) continue;
        eng::Vec3 c[4];
        g->rectTransform()->GetWorldCorners(c);
        for (const eng::Vec3& corner : c) {
          const eng::Vec2 s = eng::RectTransformUtility::WorldToScreenPoint(eng::Camera::main(), corner);
          EXPECT_GE(s.x, -0.5f) << o->name();
          EXPECT_LE(s.x, w + 0.5f) << o->name();
          EXPECT_GE(s.y, -0.5f) << o->name();
          EXPECT_LE(s.y, h + 0.5f) << o->name();
        }
        ++checked;
      }
      EXPECT_GE(checked, 6);  // the frame, the title, the close button and more
    }
  }
  eng::Screen::Set(1280, 720, 96);
}

}  // namespace
}  // namespace hc::test
