#include "modes/RideDemo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/joystick/Joystick.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "modes/AmbulanceRide.h"
#include "modes/RideHeart.h"
#include "modes/RidePuddle.h"
#include "modes/RunPlayerController.h"

namespace hc {
namespace {

constexpr float kLookAhead = 22;      // hearts farther ahead are not chased yet
constexpr float kJumpFrom = 1.2f;     // a puddle this far ahead (beyond its rim) ...
constexpr float kJumpTo = 3.2f;       // ... up to this far: jump now
constexpr float kRoadHalfWidth = 3.2f;

}  // namespace

eng::SceneObject* RideDemoStick() {
  AmbulanceRide* ride = AmbulanceRide::current.get();
  RunPlayerController* r = ride ? ride->runner.get() : nullptr;
  eng::VariableJoystick* stick = r ? r->moveJoystick.get() : nullptr;
  eng::RectTransform* ring = stick ? stick->background.get() : nullptr;
  return ring ? ring->gameObject() : nullptr;
}

eng::SceneObject* RideDemoJumpButton() { return eng::Engine::Current()->Find("JumpButton"); }

std::optional<RideDemoStep> NextRideDemoStep() {
  AmbulanceRide* ride = AmbulanceRide::current.get();
  RunPlayerController* r = ride ? ride->runner.get() : nullptr;
  if (!ride || !r || ride->finished()) return std::nullopt;
  const eng::Vec3 at = r->transform()->position();

  // The nearest heart ahead that can be reached without turning back.
  eng::Vec3 goal{0, 0, at.z + 8};
  float best = kLookAhead;
  for (auto& ref : ride->hearts) {
    RideHeart* h = ref.get();
    if (!h || h->collected() || !h->gameObject()->activeInHierarchy()) continue;
    const eng::Vec3 p = h->home();
    const float ahead = p.z - at.z;
    if (ahead < 0.5f || ahead > best || std::fabs(p.x - at.x) > ahead * 1.5f + 1) continue;
    best = ahead;
    goal = p;
  }
  goal.x = std::clamp(goal.x, -kRoadHalfWidth, kRoadHalfWidth);

  RideDemoStep step;
  eng::Vec3 want{goal.x - at.x, 0, std::max(goal.z - at.z, 2.0f)};
  want = want.Normalized();
  // Into stick space: the rig's forward is up on the stick, its right is right.
  eng::SceneObject* rig = r->_cam.get();
  const eng::Vec3 fwd = rig ? rig->forward() : eng::Vec3::Forward(), right = rig ? rig->right() : eng::Vec3::Right();
  step.stick = eng::Vec2{eng::Vec3::Dot(want, right), eng::Vec3::Dot(want, fwd)}.Normalized();

  if (r->PlayerOnTheGrounded && !r->CharInJump)
    for (auto& ref : ride->puddles) {
      RidePuddle* p = ref.get();
      if (!p) continue;
      const eng::Vec3 c = p->transform()->position();
      const float ahead = c.z - p->radius - at.z;
      if (ahead >= kJumpFrom && ahead <= kJumpTo && std::fabs(c.x - at.x) < p->radius + 1) step.jump = true;
    }
  return step;
}

}  // namespace hc
