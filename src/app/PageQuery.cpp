/*
 * Builds a JSON snapshot of what can be touched at this moment: the shell's panels, the consent
 * buttons and the current level with its tools. PageQuery gathers the sections from Panels,
 * GateButtons and Level, each of which yields an empty array or null when its part of the game is
 * absent. Buttons are listed only if Autoplay finds them tappable, while tools are listed with
 * state flags so the reader can decide when to act. In browser builds an exported C function hands
 * the text to the page.
 */
#include "app/PageQuery.h"

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "bridge/JPP.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "profile/BrawnManager.h"
#include "shell/BasePanel.h"
#include "shell/UIManager.h"
#include "minigames/TapingItem.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/ItemDragScript.h"
#include "treatment/LevelManager.h"
#include "treatment/MenuManager.h"
#include "treatment/VideoItem.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace hc {
namespace {

using nlohmann::json;

json Point(const std::string& name, eng::Vec2 p) { return {{"name", name}, {"x", p.x}, {"y", p.y}}; }

eng::Vec2 WorldToScreen(eng::Vec3 world) {
  return eng::RectTransformUtility::WorldToScreenPoint(eng::Camera::main(), world);
}

/// The middle of a UI element on screen.
eng::Vec2 RectCentre(const eng::SceneObject* obj) {
  // Elements without a RectTransform have no corners to measure, so Autoplay's own tap point
  // stands in.
  auto* rt = obj->GetComponent<eng::RectTransform>();
  if (!rt) return Autoplay::ButtonPoint(obj);
  eng::Vec3 c[4];
  rt->GetWorldCorners(c);
  auto* canvas = obj->GetComponentInParent<eng::Canvas>();
  const eng::Camera* cam = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
  // Corners 0 and 2 lie diagonally opposite, so their average is the centre even for a rotated
  // element: (10, 20) and (50, 60) give (30, 40).
  return eng::RectTransformUtility::WorldToScreenPoint(cam, (c[0] + c[2]) * 0.5f);
}

json Panels() {
  json out = json::array();
  // Only what is built: the page asking must not build the canvas.
  eng::SceneObject* canvas = UIManager::builtCanvas();
  if (!canvas) return out;
  // Layout has to be up to date before corners are read, or the reported points could belong to an
  // earlier arrangement.
  eng::Canvas::EnsureLayout();
  for (size_t i = 0; i < canvas->childCount(); ++i) {
    eng::SceneObject* child = canvas->GetChild(i);
    auto* panel = child->activeInHierarchy() ? child->GetComponent<BasePanel>() : nullptr;
    if (!panel) continue;
    json buttons = json::array();
    std::vector<eng::Button*> found;
    child->GetComponentsInChildren<eng::Button>(found, false);
    for (eng::Button* b : found)
      if (b->IsInteractable() && Autoplay::Tappable(b->gameObject()))
        buttons.push_back(Point(b->name(), RectCentre(b->gameObject())));
    std::string type(panel->typeName());
    // A panel that is still opening or closing is listed with ready false, since its buttons may
    // yet move. The object's name fills in when the class gives no type name.
    out.push_back({{"name", type.empty() ? child->name() : type},
                   {"ready", panel->initialised() && !panel->opening() && !panel->closing()},
                   {"buttons", buttons}});
  }
  return out;
}

/// The privacy gate's buttons while its consent screen is up (empty otherwise).
json GateButtons() {
  json buttons = json::array();
  JPP* gate = eng::Engine::Current()->FindObjectOfType<JPP>();
  if (!gate) return buttons;
  eng::Canvas::EnsureLayout();
  std::vector<eng::Button*> found;
  gate->gameObject()->GetComponentsInChildren<eng::Button>(found, false);
  for (eng::Button* b : found)
    if (b->IsInteractable() && Autoplay::Tappable(b->gameObject()))
      buttons.push_back(Point(b->name(), RectCentre(b->gameObject())));
  return buttons;
}

// Returns JSON null, not an empty object, when no level is running, so the reader can tell the two
// apart.
json Level() {
  LevelManager* lm = LevelManager::levelManager.get();
  if (!lm) return nullptr;
  eng::Engine& engine = *eng::Engine::Current();
  json buttons = json::array();
  auto add = [&](const char* name, eng::SceneObject* obj) {
    // Null and untappable objects are dropped here, which lets the calls below pass whatever the
    // lookup returns.
    if (obj && Autoplay::Tappable(obj)) buttons.push_back(Point(name, Autoplay::ButtonPoint(obj)));
  };
  for (const char* name : {"StartButton", "OpenMouthButton", "TurnHandButton"}) add(name, engine.Find(name));
  add("nextPhase", lm->nextPhaseButton.get());
  add("cameraPhase", lm->cameraPhaseButton.get());
  add("nextPatient", lm->nextPatientButton.get());

  json tools = json::array();
  const int phase = lm->currentPhase;
  // With a phase outside phaseItems the tools array stays empty, while the phase number is still
  // reported as it is.
  if (phase >= 0 && phase < static_cast<int>(lm->phaseItems.size())) {
    for (auto& item : lm->phaseItems[static_cast<size_t>(phase)]) {
      if (!item || !item->activeInHierarchy() || item->GetComponent<VideoItem>()) continue;
      // Taping tools are handled first and end with continue, so an item goes out once even if it
      // also carries a HoldItemOverItem.
      if (auto* tape = item->GetComponent<TapingItem>()) {
        // Taped tools: laid on the spot, then tapped on their picture while they take taps.
        ItemDragScript* drag = tape->drag();
        if (!drag) continue;
        const eng::Vec2 grip = WorldToScreen(item->position());
        // Offset from the finger to the trigger during a drag. With grip (200, 100), trigger (220,
        // 160) and offsetVector (0, 50), tip is (20, 110), so a spot at (620, 410) is reached with
        // the finger at (600, 300).
        const eng::Vec2 tip = Autoplay::ScreenOf(item.get()) - grip + eng::Vec2{drag->offsetVector.x, drag->offsetVector.y};
        const eng::Vec2 face = Autoplay::ButtonPoint(item.get());
        json spots = json::array();
        for (size_t i = 0; i < tape->targetItems.size(); ++i) {
          eng::SceneObject* spot = tape->targetItems[i].get();
          // Empty targets are left out, so an index in the reported spots can differ from the
          // index in targetItems.
          if (!spot) continue;
          const eng::Vec2 at = Autoplay::ScreenOf(spot);
          spots.push_back({{"x", at.x}, {"y", at.y}, {"done", i < tape->itemsDone.size() && tape->itemsDone[i]},
                           {"shown", spot->activeInHierarchy()}, {"blocked", false}});
        }
        // Only these entries carry a kind. ready means the tool can be dragged, so it turns false
        // while readyForTapping is true and taps are wanted instead.
        tools.push_back({{"name", item->name()}, {"kind", "taping"}, {"x", grip.x}, {"y", grip.y}, {"tipX", tip.x},
                         {"tipY", tip.y}, {"faceX", face.x}, {"faceY", face.y},
                         {"ready", !tape->completionReported && tape->enabled() && drag->enabled() &&
                                       !drag->returningToStartPosition && !tape->readyForTapping},
                         {"holding", drag->isHoldingItem}, {"rub", false}, {"arriving", tape->arriving()},
                         {"readyForTapping", tape->readyForTapping}, {"canTap", tape->canTap}, {"spots", spots}});
        continue;
      }
      auto* tool = item->GetComponent<HoldItemOverItem>();
      ItemDragScript* drag = tool ? tool->drag() : nullptr;
      if (!tool || !drag) continue;
      const eng::Vec2 grip = WorldToScreen(item->position());
      // Where the tool's trigger sits from the finger once the tool follows it.
      const eng::Vec2 tip = Autoplay::ScreenOf(item.get()) - grip + eng::Vec2{drag->offsetVector.x, drag->offsetVector.y};
      // This holds back the whole tool until the other one has reported completion; the blocked
      // flag below asks the same kind of question for a single spot. A requirement without an item
      // set does not make the tool wait.
      const bool waitsForOther = tool->itemNeedsToBeDoneBeforeThisOne && tool->itemThatNeedToBeDone &&
                                 !tool->itemThatNeedToBeDone->completionReported;
      json spots = json::array();
      for (size_t i = 0; i < tool->targetItems.size(); ++i) {
        eng::SceneObject* spot = tool->targetItems[i].get();
        if (!spot) continue;
        const eng::Vec2 at = Autoplay::ScreenOf(spot);
        // The size check makes a spot without an itemsDone entry count as not done.
        spots.push_back({{"x", at.x}, {"y", at.y},
                         {"done", i < tool->itemsDone.size() && tool->itemsDone[i]},
                         {"shown", spot->activeInHierarchy()},
                         {"blocked", tool->itemNeedsToBeDoneBeforeThisOne &&
                                         !tool->CheckIfNeededItemIsFinishedForCurrentObject(spot)}});
      }
      tools.push_back({{"name", item->name()}, {"x", grip.x}, {"y", grip.y}, {"tipX", tip.x}, {"tipY", tip.y},
                       {"ready", !tool->completionReported && tool->enabled() && drag->enabled() &&
                                     !drag->returningToStartPosition && !tool->alreadyWaiting && !waitsForOther},
                       {"holding", drag->isHoldingItem},
                       {"rub", tool->rub},
                       {"spots", spots}});
    }
  }
  // Taken from the manager's flags alone, without looking for an active popup object.
  const bool popup = lm->menuManager && (lm->menuManager->popupOpened || lm->menuManager->popupFullyOpened);
  return {{"number", lm->levelNumber}, {"phase", phase}, {"phases", lm->numberOfPhases}, {"setUp", lm->setUp},
          {"popup", popup}, {"cameraStepShown", lm->cameraStepShown}, {"buttons", buttons}, {"tools", tools}};
}

}  // namespace

std::string PageQuery() {
  eng::Engine* engine = eng::Engine::Current();
  // Before the engine exists the answer is still valid JSON, so the page can ask at any time and
  // finds no sections in it.
  if (!engine) return "{}";
  // The JSON library turns a braced list into an object only when every element is a pair starting
  // with a string; that is why the two screen sizes become an array and the profile an object.
  json out = {{"scene", engine->activeScene()->name()}, {"frame", engine->frame()},
              {"time", eng::Time::realtimeSinceStartup()},
              {"screen", {eng::Screen::width(), eng::Screen::height()}},
              {"profile", {{"levels", BrawnManager::instance().Levels()}, {"coins", BrawnManager::instance().Coins()}}},
              {"panels", Panels()},
              {"gate", GateButtons()},
              {"level", Level()}};
  // dump() throws on text that is not valid UTF-8, so the object names collected above must be
  // UTF-8.
  return out.dump();
}

}  // namespace hc

#ifdef __EMSCRIPTEN__
// C linkage keeps the name unmangled and the keep-alive mark stops the linker from dropping a
// function that no C++ code calls; the page needs both to find it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hc_page_query() {
  static std::string answer;  // lives until the next query; the page copies it at once
  answer = hc::PageQuery();
  return answer.c_str();
}
#endif
