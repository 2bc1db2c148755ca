/*
 * Moves a tool between the pointer and its home, one fraction of the way per frame. A press stores
 * the pointer id and sets the holding flags, which Update reads to follow that pointer; a release
 * clears them and sets returningToStartPosition, which makes Update call StepHome until the tool
 * arrives. ItemDragAwake has to run before the first drag, because the home position and resting
 * scale come from it. The tool components on the same object decide whether a press counts and
 * whether the tool must stay put.
 */
#include "treatment/ItemDragScript.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/SceneUtil.h"
#include "treatment/ToolHooks.h"

namespace hc {

void ItemDragScript::Start() {
  topLimitObject_ = FindTopLimit("ItemDragScript on \"" + name() + "\"");
  RefreshTopLimit();
}

void ItemDragScript::RefreshTopLimit() {
  const bool gasMask = gameObject()->name() == "GasMask";  // the mask stops 2 world units lower
  topLimit = ScreenTopLimit(topLimitObject_.get(), gasMask ? eng::Vec3{0, -2, 0} : eng::Vec3{});
}

// Call this only while the tool rests at its place: whatever local position and scale it has now
// become its home, and any glide in progress is dropped.
void ItemDragScript::ItemDragAwake() {
  isHoldingItem = false;
  startPosition = gameObject()->localPosition();
  returningToStartPosition = false;
  originalScale = gameObject()->localScale();
}

bool ItemDragScript::CarriesTool() const {
  for (auto& c : gameObject()->components())
    if (dynamic_cast<DraggableTool*>(c.get())) return true;
  return false;
}

bool ItemDragScript::ToolKeepsItsPlace() const {
  for (auto& c : gameObject()->components())
    if (auto* tool = dynamic_cast<DraggableTool*>(c.get()); tool && tool->KeepsItsPlace()) return true;
  return false;
}

void ItemDragScript::OnPointerDown(eng::PointerEventData& e) {
  if (!CarriesTool() || ToolKeepsItsPlace()) return;
  // A second finger on a held tool does not take it over: the tool stays with
  // the finger that holds it.
  if (HeldByAnotherPointer(e.pointerId)) return;
  isHoldingItem = true;
  heldByPointer_ = true;
  pointer_ = e.pointerId;
  lastPointer_ = e.position;
  if (scaleWhenGrabbed) gameObject()->SetLocalScale(scaleVector);
}

// A hold that did not come from a press has heldByPointer_ false, so any pointer may take that
// tool over.
bool ItemDragScript::HeldByAnotherPointer(int pointerId) const {
  return isHoldingItem && heldByPointer_ && pointerId != pointer_;
}

void ItemDragScript::OnPointerUp(eng::PointerEventData& e) {
  if (e.pointerId != pointer_ && isHoldingItem) return;  // another finger let go
  isHoldingItem = false;
  heldByPointer_ = false;
  // The hold has already ended here, but the grabbed scale stays and no glide home is requested.
  if (ToolKeepsItsPlace()) return;  // a side tool at work stays where it is
  if (scaleWhenGrabbed) gameObject()->SetLocalScale(originalScale);
  returningToStartPosition = true;
}

// The argument is ignored, so pausing and resuming both release the tool.
void ItemDragScript::OnApplicationPause(bool) {
  isHoldingItem = false;
  heldByPointer_ = false;
  if (scaleWhenGrabbed) gameObject()->SetLocalScale(originalScale);
  returningToStartPosition = true;
}

bool ItemDragScript::PointerStillDown() const { return PointerIsDown(pointer_); }

eng::Vec2 ItemDragScript::PointerPosition() const { return PointerScreenPosition(pointer_); }

void ItemDragScript::Update() {
  eng::SceneObject* self = gameObject();
  const float dt = eng::Time::deltaTime();
  if (ToolKeepsItsPlace()) return;  // it moves itself, or sits on its spot
  if (isHoldingItem && heldByPointer_ && !PointerStillDown()) {
    // The finger went up while this tool was frozen (its pointer up never
    // came): let go now, as the release would have.
    if (auto* hold = self->GetComponent<HoldItemOverItem>()) hold->StopHoldingItem();
    // Covers objects without a HoldItemOverItem, and a hold that is still set after
    // StopHoldingItem.
    if (isHoldingItem) OnApplicationPause(false);
  }
  if (isHoldingItem) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    eng::Vec2 p = PointerPosition() + eng::Vec2{offsetVector.x, offsetVector.y};
    RefreshTopLimit();  // on screen: it moves when the window is resized
    // The cap comes after the offset, so it limits the point the tool follows rather than the
    // finger itself.
    p.y = std::min(p.y, topLimit.y);
    eng::Vec3 target = cam->ScreenToWorldPoint({p.x, p.y, 100});
    // At speed 12 and a 1/60 s frame the tool covers 0.2 of the remaining distance; the clamp
    // stops a long frame from overshooting.
    float f = std::clamp(draggingSpeed * dt, 0.0f, 1.0f);
    self->SetPosition(eng::Vec3::Lerp(self->position(), target, f));
    return;
  }
  if (returnToStartPosition && returningToStartPosition && StepHome(dt)) returningToStartPosition = false;
}

bool ItemDragScript::StepHome(float dt) {
  eng::SceneObject* self = gameObject();
  // The z of startPosition is not used; home is at local z 10.
  eng::Vec3 home{startPosition.x, startPosition.y, 10};
  float f = std::clamp(draggingSpeed * dt / 1.5f, 0.0f, 1.0f);
  eng::Vec3 p = eng::Vec3::Lerp(self->localPosition(), home, f);
  self->SetLocalPosition(p);
  // A Lerp by a fraction only gets closer, so the last 0.2 units are snapped. At speed 12 and 60
  // frames per second each step covers about 0.133, and a tool 1 unit away arrives on the 12th
  // step.
  if (eng::Vec3::Distance(p, home) >= 0.2f) return false;
  self->SetLocalPosition(home);
  self->SetLocalScale(originalScale);
  if (auto* hold = self->GetComponent<HoldItemOverItem>(); hold && hold->swapItemGraphics) {
    hold->ShowRestingGraphics();
  } else if (auto* taping = self->GetComponent<TapingToolHooks>()) {
    taping->ShowRestingGraphics();
  }
  return true;
}

void ItemDragScript::Reflect(eng::TypeBuilder<ItemDragScript>& t) {
  t.Field("draggingSpeed", &ItemDragScript::draggingSpeed)
      .Field("isHoldingItem", &ItemDragScript::isHoldingItem)
      .Field("offsetVector", &ItemDragScript::offsetVector)
      .Field("scaleWhenGrabbed", &ItemDragScript::scaleWhenGrabbed)
      .Field("scaleVector", &ItemDragScript::scaleVector)
      .Field("returnToStartPosition", &ItemDragScript::returnToStartPosition)
      .Field("selectorType", &ItemDragScript::selectorType)
      .Field("selectedSprite", &ItemDragScript::selectedSprite)
      .Field("selectorImage", &ItemDragScript::selectorImage)
      .Method("ItemDragAwake", &ItemDragScript::ItemDragAwake);
}

}  // namespace hc
