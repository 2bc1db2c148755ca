#pragma once
// TouchButton: an on-screen button that several fingers can hold at once.
// Its TouchButtonManager gives it fingers and raises onTouchDown / onTouchDrag
// (with the screen position) and onTouchUp; the button itself forwards the
// event system's pointer down, up and enter notifications as plain events.
// It recolours its image: normal, pressed while any finger holds it,
// disabled while it takes no fingers.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class Image;
class RectTransform;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

/// An event with one argument: a screen position in pixels.
using TouchButtonEvent = eng::Signal<eng::Vec2>;

class TouchButton : public eng::Component,
                    public eng::PointerEventFilter,
                    public eng::PointerDownHandler,
                    public eng::PointerUpHandler,
                    public eng::PointerEnterHandler {
 public:
  eng::Ref<eng::RectTransform> buttonTransform;
  eng::Color normalColor{0.2f, 0.6f, 1, 1};
  eng::Color pressedColor{0.1f, 0.4f, 0.8f, 1};
  eng::Color disabledColor{0.1f, 0.4f, 0.8f, 1};
  eng::Ref<eng::Image> buttonImage;
  std::map<int, eng::Touch> activeTouches;
  bool isEnabled = true;
  TouchButtonEvent onTouchDown;
  TouchButtonEvent onTouchDrag;
  eng::Signal<> onTouchUp;
  /// Pointer notifications: code listeners, and calls bound in scene data.
  eng::Signal<> onPointerDown, onPointerUp, onPointerEnter;
  std::vector<eng::SceneCall> onPointerDownCalls, onPointerUpCalls, onPointerEnterCalls;

  /// The name the logs use: the hit area's object name.
  const std::string& buttonName() const;

  void Awake() override;
  void Start() override;
  bool HandlesPointerEvent(eng::PointerEventType type) const override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void OnPointerEnter(eng::PointerEventData& e) override;
  static void Reflect(eng::TypeBuilder<TouchButton>& t);
};

}  // namespace hc
