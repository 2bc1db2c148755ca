/*
 * Moves the light window after the finger that grabbed it, and optionally back home after release.
 * The pointer events only set flags and the pointer id; Update does the moving, either towards the
 * finger or towards startPosition. Releases, pauses and lost pointers all end in LetGo, so the
 * scale and flags are reset in one place.
 */
#include "minigames/BlacknesDragScript.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/SceneUtil.h"

namespace hc {

void BlacknesDragScript::Awake() {
  ItemDragAwake();
  // The object is kept so that Update can work out the limit again without another search.
  topLimitObject_ = FindTopLimit("BlacknesDragScript on \"" + name() + "\"");
  topLimit = ScreenTopLimit(topLimitObject_.get());
}

void BlacknesDragScript::ItemDragAwake() {
  isHoldingItem = false;
  returningToStartPosition = false;
  startPosition = gameObject()->localPosition();
}

void BlacknesDragScript::OnPointerDown(eng::PointerEventData& e) {
  if (isHoldingItem && e.pointerId != pointer_) return;  // a second finger does not take the light over
  isHoldingItem = true;
  pointer_ = e.pointerId;
  if (scaleWhenGrabbed) gameObject()->SetLocalScale(scaleVector);
}

void BlacknesDragScript::OnPointerUp(eng::PointerEventData& e) {
  if (isHoldingItem && e.pointerId != pointer_) return;
  LetGo();
}

void BlacknesDragScript::OnApplicationPause(bool) { LetGo(); }

// Arms the return in every case; Update acts on it only when returnToStartPosition is on.
void BlacknesDragScript::LetGo() {
  isHoldingItem = false;
  if (scaleWhenGrabbed) gameObject()->SetLocalScale({1, 1, 1});
  returningToStartPosition = true;
}

void BlacknesDragScript::Update() {
  eng::SceneObject* self = gameObject();
  const float dt = eng::Time::deltaTime();
  // LetGo clears isHoldingItem, so this same frame skips the drag and can already start the glide
  // home.
  if (isHoldingItem && !PointerIsDown(pointer_)) LetGo();  // the finger went up where the window could not hear it
  if (isHoldingItem) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    eng::Vec2 p = PointerScreenPosition(pointer_) + eng::Vec2{offsetVector.x, offsetVector.y};
    topLimit = ScreenTopLimit(topLimitObject_.get());  // a resized window moves it
    // Limited in screen pixels, before the conversion to world space: with a limit of 800, a
    // finger at 900 aims the window at 800.
    p.y = std::min(p.y, topLimit.y);
    const eng::Vec3 target = cam->ScreenToWorldPoint({p.x, p.y, 70});
    // Covers a share of the remaining distance each frame: at speed 14 and 1/60 s that is about
    // 0.23. The clamp stops a long frame, above 1/14 s here, from overshooting the target.
    self->SetPosition(eng::Vec3::Lerp(self->position(), target, std::clamp(draggingSpeed * dt, 0.0f, 1.0f)));
    KeepInsideArea();
    return;
  }
  if (!returnToStartPosition || !returningToStartPosition) return;
  // Home is in local space, unlike the world-space drag target, and takes only x and y from
  // startPosition.
  const eng::Vec3 home{startPosition.x, startPosition.y, 70};
  const eng::Vec3 p = eng::Vec3::Lerp(self->localPosition(), home, std::clamp(draggingSpeed * dt / 1.5f, 0.0f, 1.0f));
  self->SetLocalPosition(p);
  // Each step covers only part of the way, so the glide would creep without quite arriving; within
  // 0.2 it snaps home and ends.
  if (eng::Vec3::Distance(p, home) >= 0.2f) return;
  self->SetLocalPosition(home);
  returningToStartPosition = false;
  if (auto* hold = GetComponent<HoldItemOverItem>(); hold && hold->swapItemGraphics) hold->ShowRestingGraphics();
}

// Compares the local position with the area's anchored rectangle, so both must share one
// coordinate space. An area centred at x 0 and 400 wide keeps x between -200 and 200. Without an
// area nothing is limited.
void BlacknesDragScript::KeepInsideArea() {
  auto* area = moveArea ? moveArea->GetComponent<eng::RectTransform>() : nullptr;
  if (!area) return;
  const eng::Vec2 c = area->anchoredPosition(), half = area->sizeDelta() * 0.5f;
  eng::Vec3 p = gameObject()->localPosition();
  p.x = std::clamp(p.x, c.x - half.x, c.x + half.x);
  p.y = std::clamp(p.y, c.y - half.y, c.y + half.y);
  gameObject()->SetLocalPosition(p);
}

void BlacknesDragScript::Reflect(eng::TypeBuilder<BlacknesDragScript>& t) {
  using D = BlacknesDragScript;
  t.Field("draggingSpeed", &D::draggingSpeed)
      .Field("offsetVector", &D::offsetVector)
      .Field("scaleWhenGrabbed", &D::scaleWhenGrabbed)
      .Field("scaleVector", &D::scaleVector)
      .Field("returnToStartPosition", &D::returnToStartPosition)
      .Field("moveArea", &D::moveArea)
      .Method("ItemDragAwake", &D::ItemDragAwake);
}

}  // namespace hc
