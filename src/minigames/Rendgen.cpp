#include "minigames/Rendgen.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"

namespace hc {

void Rendgen::Awake() {
  holdingRendgen = false;
  rendgenStartPosition = gameObject()->localPosition();
  bonesStartPosition = rendgenStartPosition * -1.0f;
  SetStartPosition();
}

void Rendgen::SetStartPosition() {
  gameObject()->SetLocalPosition(rendgenStartPosition);
  MoveRendgen();
  if (auto* box = GetComponent<eng::Collider2D>()) box->SetEnabled(true);
}

void Rendgen::MoveRendgen() {
  eng::SceneObject* bones = bonesImage.get();
  if (!bones || !bones->parent()) return;
  eng::SceneObject* frame = gameObject();
  // With the bones as a direct child and nothing scaled this is the bones'
  // local position = -(frame's local position + its parent's local position).
  const eng::SceneObject* anchor = bonesAnchor.get();
  if (!anchor) anchor = frame->parent() && frame->parent()->parent() ? frame->parent()->parent() : frame->parent();
  const eng::Vec3 at = anchor ? anchor->position() : eng::Vec3{};
  const eng::Vec3 local = bones->parent()->InverseTransformPoint({at.x, at.y, bones->position().z});
  bones->SetLocalPosition({local.x, local.y, bones->localPosition().z});
  // The same size as the anchor's space, however the frame is scaled.
  const eng::Vec3 want = anchor ? anchor->lossyScale() : eng::Vec3{1, 1, 1};
  const eng::Vec3 have = bones->parent()->lossyScale();
  if (have.x != 0 && have.y != 0) bones->SetLocalScale({want.x / have.x, want.y / have.y, bones->localScale().z});
}

void Rendgen::Reflect(eng::TypeBuilder<Rendgen>& t) {
  t.Field("bonesImage", &Rendgen::bonesImage)
      .Field("bonesAnchor", &Rendgen::bonesAnchor)
      .Method("SetStartPosition", &Rendgen::SetStartPosition)
      .Method("MoveRendgen", &Rendgen::MoveRendgen);
}

}  // namespace hc
