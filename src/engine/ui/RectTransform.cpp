/*
 * Turns anchors, pivot, offset and size into a local position, and reads a direct move of the
 * transform back into the offset. Apply computes the position and records what it wrote;
 * SyncFromTransform later compares the object with that record, so the setters below sync before
 * they change a field. The rect's size is not stored but worked out on demand from the parent's
 * rect, up the chain. Setters that can change the size or pivot also re-place the child rects,
 * whose positions depend on both.
 */
#include "engine/ui/RectTransform.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

const RectTransform* ParentRect(const SceneObject* o) {
  return o->parent() ? o->parent()->GetComponent<RectTransform>() : nullptr;
}

/// A root canvas outside world space places its own rect.
bool DrivenByCanvas(const SceneObject* o) {
  const Canvas* c = o->GetComponent<Canvas>();
  return c && c->isRootCanvas() && c->renderMode != RenderMode::WorldSpace;
}

// Stops at a child without a RectTransform: ParentRect looks only one level up, so rects under
// such a child see a parent size of zero and do not depend on this one.
void ApplyChildren(SceneObject* o) {
  for (auto& ch : o->children())
    if (auto* rt = ch->GetComponent<RectTransform>()) {
      rt->Apply();
      ApplyChildren(ch.get());
    }
}
}  // namespace

Vec2 RectTransform::parentSize() const {
  const RectTransform* p = ParentRect(gameObject());
  if (!p) return {0, 0};
  Rect r = p->rect();
  return {r.width, r.height};
}

// With a parent 400 wide, anchors 0.25 to 0.75 and a sizeDelta of 20, the width is 220, and a
// pivot of 0.5 puts x at -110.
Rect RectTransform::rect() const {
  Vec2 ps = parentSize();
  Vec2 size = Mul(ps, anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The pivot picks a point between the anchors, which is then measured from the parent's pivot
// because the child's local position starts there.
Vec2 RectTransform::AnchorReference(Vec2 ps, Vec2 pp) const {
  Vec2 a{LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x), LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
  return Mul(ps, a) - Mul(ps, pp);
}

void RectTransform::SyncFromTransform() const {
  // Until Apply has written once, the stored offset rules and the local position says nothing
  // about it.
  if (!hasWritten_) return;
  const SceneObject* o = gameObject();
  Vec3 cur = o->localPosition();
  Vec2 xy{cur.x, cur.y};
  if (o->parent() != writtenParent_) {
    // Reparented: a kept local position keeps the layout; a moved one (world
    // placement kept) becomes a new offset from the new parent's anchors.
    if (!(xy == written_)) {
      const RectTransform* p = ParentRect(o);
      Vec2 ps = p ? Vec2{p->rect().width, p->rect().height} : Vec2{};
      Vec2 pp = p ? p->pivot() : Vec2{};
      anchoredPosition_ = xy - AnchorReference(ps, pp);
    }
  } else if (!(xy == written_)) {
    // Measured from the reference of the last write, so a parent resized since then does not count
    // as a move: reference 50 and a move to 75 give an offset of 25.
    anchoredPosition_ = xy - writtenRef_;
  } else {
    return;
  }
  written_ = xy;
  writtenRef_ = xy - anchoredPosition_;
  writtenParent_ = o->parent();
}

Vec2 RectTransform::anchoredPosition() const {
  SyncFromTransform();
  return anchoredPosition_;
}

void RectTransform::Apply() {
  SceneObject* o = gameObject();
  if (!o || DrivenByCanvas(o)) return;
  SyncFromTransform();
  const RectTransform* p = ParentRect(o);
  Vec2 ps{}, pp{};
  if (p) {
    Rect pr = p->rect();
    ps = {pr.width, pr.height};
    pp = p->pivot();
  }
  Vec2 ref = AnchorReference(ps, pp);
  Vec2 lp = ref + anchoredPosition_;
  Vec3 cur = o->localPosition();
  if (cur.x != lp.x || cur.y != lp.y) o->SetLocalPosition({lp.x, lp.y, cur.z});
  written_ = lp;
  writtenRef_ = ref;
  writtenParent_ = o->parent();
  hasWritten_ = true;
}

void RectTransform::SetAnchorMin(Vec2 v) {
  SyncFromTransform();
  anchorMin_ = v;
  Apply();
  ApplyChildren(gameObject());
}

void RectTransform::SetAnchorMax(Vec2 v) {
  SyncFromTransform();
  anchorMax_ = v;
  Apply();
  ApplyChildren(gameObject());
}

void RectTransform::SetPivot(Vec2 v) {
  SyncFromTransform();
  pivot_ = v;
  Apply();
  ApplyChildren(gameObject());
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  // Without this, the sync inside Apply could take an earlier direct move for the newest offset
  // and overwrite v.
  SyncFromTransform();
  anchoredPosition_ = v;
  Apply();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  SyncFromTransform();
  sizeDelta_ = v;
  Apply();
  ApplyChildren(gameObject());
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

// Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and offset
// 0, going from -50 to -30 gives size 80 and offset 10, so the other corner stays at 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  sizeDelta_ -= d;
  anchoredPosition_ += Mul(d, Vec2{1, 1} - pivot_);
  Apply();
  ApplyChildren(gameObject());
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  sizeDelta_ += d;
  anchoredPosition_ += Mul(d, pivot_);
  Apply();
  ApplyChildren(gameObject());
}

// Subtracts the anchors' span: a width of 300 in a parent 400 wide with anchors 0 and 1 needs a
// sizeDelta of -100.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Vec2 ps = parentSize();
  Vec2 sd = sizeDelta_;
  if (axis == 0)
    sd.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
  else
    sd.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
  Rect r = rect();
  out[0] = {r.x, r.y, 0};
  out[1] = {r.x, r.yMax(), 0};
  out[2] = {r.xMax(), r.yMax(), 0};
  out[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  GetLocalCorners(out);
  const Mat4& m = gameObject()->localToWorld();
  for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint(out[i]);
}

void RectTransform::Awake() { Apply(); }

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_)
      .Order(-1000);
}

}  // namespace eng
