#pragma once
// TouchButtonManager: one per screen of touch buttons. It follows every
// finger by id from frame to frame, gives each new finger to the first listed
// button under it that other UI does not cover, and raises the buttons'
// down, drag and up events. A finger that began on no button is ignored for
// its whole life. Each frame: capture, ended, new, continuing fingers,
// colours, clean-up of stale fingers, then this frame becomes the previous.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class EventSystem;
class GraphicRaycaster;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class TouchButton;
class TouchButtonManager;

/// Raised by each manager at start, after its buttons are set up, so the
/// screen around it can fill in what the coverage test uses (the shell
/// connects: its persistent canvas's raycaster when none is set, and the play
/// scene's event system).
eng::Signal<TouchButtonManager&>& TouchButtonManagerStartSignal();

class TouchButtonManager : public eng::Component {
 public:
  eng::Ref<eng::GraphicRaycaster> graphicRaycaster;
  eng::Ref<eng::EventSystem> eventSystem;
  std::vector<eng::Ref<TouchButton>> touchButtons;
  std::map<int, eng::Ref<TouchButton>> touchButtonMap;
  std::map<int, eng::Touch> currentFrameTouches;
  std::map<int, eng::Touch> previousFrameTouches;
  std::vector<eng::RaycastResult> raycastResults;

  void SetButtonEnabled(TouchButton* button, bool enabled);

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<TouchButtonManager>& t);

  // --- the per-frame steps (public for tests)
  void CaptureCurrentTouches();
  void ProcessTouches();
  bool IsTouchOnButton(TouchButton* button, eng::Vec2 touchPosition);
  bool IsButtonObstructed(TouchButton* button, eng::Vec2 touchPosition);
  void ReleaseTouchFromButton(int touchId, bool triggerReleaseEvent);

 private:
  void InitializeButtons();
  void HandleTouchBegan(const eng::Touch& touch);
  void HandleTouchContinued(const eng::Touch& touch);
  void HandleTouchEnded(const eng::Touch& touch);
  void ButtonPressed(TouchButton* button, int touchId, eng::Vec2 position);
  void ButtonDrag(TouchButton* button, int touchId, eng::Vec2 position);
  void ButtonReleased(TouchButton* button, int touchId);
  void ReleaseAllTouchesFromButton(TouchButton* button);
  void UpdateButtonVisuals();
  void UpdateButtonVisualState(TouchButton* button);
  void CleanEndedTouches();
  void SaveFrameState();
  bool empty_ = false;
  std::vector<int> ids_;  // reused scratch list of finger ids
};

}  // namespace hc
