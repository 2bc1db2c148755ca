#pragma once
// GameButton: a button that polls the touches itself each frame and raises
// down (began), drag (moved or stationary) and up (ended, canceled) for each
// touch whose topmost UI hit carries this object's name. Matching is by name,
// so any element of the same name counts. It also forwards the event
// system's pointer down, up and enter notifications.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/math/Math.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class Image;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class GameButton : public eng::Component,
                   public eng::PointerEventFilter,
                   public eng::PointerDownHandler,
                   public eng::PointerUpHandler,
                   public eng::PointerEnterHandler {
 public:
  eng::Signal<> onPointerDown, onPointerUp, onPointerEnter;
  std::vector<eng::SceneCall> onPointerDownCalls, onPointerUpCalls, onPointerEnterCalls;
  eng::Signal<> onTouchDown, onTouchDrag, onTouchUp;
  eng::Ref<eng::Image> image;
  std::unique_ptr<eng::PointerEventData> eventData;
  std::vector<eng::RaycastResult> raycastResults;

  /// Whether the topmost UI hit at `touchPosition` is named `uiName`.
  bool IsPointerOverGameObject(eng::Vec2 touchPosition, const std::string& uiName);

  void Start() override;
  void Update() override;
  bool HandlesPointerEvent(eng::PointerEventType type) const override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void OnPointerEnter(eng::PointerEventData& e) override;
  static void Reflect(eng::TypeBuilder<GameButton>& t);
};

}  // namespace hc
