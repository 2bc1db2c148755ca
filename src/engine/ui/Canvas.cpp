// Canvas registry, layout pass, draw list and raycasts.
//   1. registry and canvas properties
//   2. screen mapping helpers (detail::)
//   3. layout pass
//   4. draw list (batches by canvas sorting) and raycasts
//   5. CanvasScaler, CanvasGroup, RectTransformUtility
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDetail.h"
#include "engine/ui/UiDraw.h"

namespace eng {

// ---------------------------------------------------------------- 1. registry

namespace {
// Function-local statics exist from their first use, so registering does not depend on the order
// in which globals are initialised.
std::vector<Canvas*>& Listed() {
  static std::vector<Canvas*> list;
  return list;
}
std::vector<CanvasGroup*>& ListedGroups() {
  static std::vector<CanvasGroup*> list;
  return list;
}

// What the last layout pass saw; EnsureLayout compares against it.
struct LayoutState {
  // Starts true so that the first EnsureLayout runs a pass.
  bool dirty = true;
  bool running = false;
  unsigned long long structure = 0;
  long long checkedFrame = -1;  // frame whose unannounced inputs were last looked at
  long long passes = 0;
  int screenW = 0, screenH = 0;  // a resized window is laid out before its next raycast
};
LayoutState g_layout;

Canvas* EnabledCanvas(const SceneObject* o) { return o->GetEnabledComponent<Canvas>(); }
void LayoutRoot(Canvas* c);
}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Listed(); }

// Only enabled canvases above count, so a nested canvas becomes a root while the ones over it are
// disabled.
bool Canvas::isRootCanvas() const {
  for (SceneObject* p = gameObject()->parent(); p; p = p->parent())
    if (EnabledCanvas(p)) return false;
  return true;
}

// Keeps overwriting `root` on the way up, so the topmost enabled canvas wins; with none above, the
// canvas is its own root.
Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (SceneObject* p = gameObject()->parent(); p; p = p->parent())
    if (Canvas* c = EnabledCanvas(p)) root = c;
  return root;
}

// Climbs from canvas to canvas until one overrides sorting or is a root. A plain nested canvas
// with order 9 under a root with order 5 therefore reports 5.
int Canvas::renderOrder() const {
  for (const Canvas* c = this;;) {
    if (c->overrideSorting || c->isRootCanvas()) return c->sortingOrder;
    const Canvas* up = nullptr;
    for (SceneObject* p = c->gameObject()->parent(); p && !up; p = p->parent()) up = EnabledCanvas(p);
    if (!up) return c->sortingOrder;
    c = up;
  }
}

// The root's mode decides for the whole tree. Null means that world x and y are already screen
// pixels; a ScreenSpaceCamera root without a camera also ends up there, and DriveRoot and
// BuildBatches then treat it as an overlay.
Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root->worldCamera.get();
    case RenderMode::WorldSpace: return root->worldCamera ? root->worldCamera.get() : Camera::main();
  }
  return nullptr;
}

void Canvas::OnEnable() {
  // listed_ mirrors membership in the registry, so a canvas is entered once and Unlist can be
  // called repeatedly.
  if (!listed_) Listed().push_back(this);
  listed_ = true;
  // Lay the new canvas out at once so Start and game code see real positions
  // before the first frame-end pass.
  if (isRootCanvas()) LayoutRoot(this);
}

void Canvas::Unlist() {
  if (listed_) std::erase(Listed(), this);
  listed_ = false;
}

void Canvas::OnDisable() { Unlist(); }
// The registry holds raw pointers, so an entry must not outlive its canvas.
Canvas::~Canvas() { Unlist(); }

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Enum("renderMode", &Canvas::renderMode, {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"})
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("scaleFactor", &Canvas::scaleFactor);
}

// ---------------------------------------------------------------- 2. screen mapping

namespace detail {

Vec2 WorldToScreen(const Camera* cam, Vec3 world) {
  // Works because DriveRoot scales and centres an overlay root in pixel units.
  if (!cam) return {world.x, world.y};
  Vec3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// Projects the origin and the tips of the x and y axes, then takes differences to get a 2D map.
// This is exact for overlay and orthographic views; under perspective it is an approximation,
// which is why ScreenPointToLocalPointInRectangle uses a ray there.
Affine2 LocalToScreen(const SceneObject* obj, const Camera* cam) {
  const Mat4& m = obj->localToWorld();
  Vec3 o = m.Translation();
  Vec3 ax = m.AxisX(), ay = m.AxisY();
  if (!cam) return {ax.x, ax.y, ay.x, ay.y, o.x, o.y};
  Vec2 so = WorldToScreen(cam, o);
  Vec2 sx = WorldToScreen(cam, o + ax) - so;
  Vec2 sy = WorldToScreen(cam, o + ay) - so;
  return {sx.x, sx.y, sy.x, sy.y, so.x, so.y};
}

// The nearest enabled canvas is enough, since eventCamera looks up the root itself.
const Camera* CameraFor(const SceneObject* obj) {
  for (const SceneObject* p = obj; p; p = p->parent())
    if (Canvas* c = EnabledCanvas(p)) return c->eventCamera();
  return nullptr;
}

Affine2 LocalToScreen(const SceneObject* obj) { return LocalToScreen(obj, CameraFor(obj)); }

// Maps all four corners, because rotation can make any of them an extreme. A unit square turned by
// 45 degrees gives a box about 1.41 wide.
Rect ScreenBounds(const Affine2& m, const Rect& r) {
  Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}), m.Apply({r.x, r.yMax()})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Rects that do not overlap give zero size, not a negative one: spans 0 to 10 and 20 to 30 give x
// = 20 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace detail

// ---------------------------------------------------------------- 3. layout pass

namespace {

template <class T>
T* EnabledComponent(const SceneObject* o) {
  return o->GetEnabledComponent<T>();
}

// DriveRoot runs on every check for changed inputs, so a root that already stands right must not
// see its setters called.
void SetIfChanged(SceneObject* o, Vec3 pos, Quat rot, Vec3 scale) {
  if (!(o->position() == pos)) o->SetPosition(pos);
  if (!(o->rotation() == rot)) o->SetRotation(rot);
  if (!(o->localScale() == scale)) o->SetLocalScale(scale);
}

/// Places and sizes a root canvas from the screen, its scaler and its camera.
/// Returns whether its rect changed (its tree must be laid out again); a
/// placement alone moves the tree through the transform hierarchy.
bool DriveRoot(Canvas* c) {
  SceneObject* o = c->gameObject();
  int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
  if (auto* scaler = EnabledComponent<CanvasScaler>(o)) c->scaleFactor = scaler->ComputeScale(w, h);
  // A world-space canvas keeps the size and placement it was given; only its scale factor was
  // refreshed above.
  if (c->renderMode == RenderMode::WorldSpace) return false;
  // The floor keeps the divisions below finite when the scale is zero or negative.
  float sf = c->scaleFactor > 1e-4f ? c->scaleFactor : 1e-4f;
  bool resized = false;
  if (auto* rt = o->GetComponent<RectTransform>()) {
    // Size in canvas units: a 1920 x 1080 screen at scale 2 gives 960 x 540, and the object scale
    // set below brings it back to full pixels.
    Vec2 size{static_cast<float>(w) / sf, static_cast<float>(h) / sf};
    // Each property is compared before it is written, so `resized` stays false for a root that
    // already fits and no needless pass follows.
    if (!(rt->anchorMin() == Vec2{0, 0})) rt->SetAnchorMin({0, 0}), resized = true;
    if (!(rt->anchorMax() == Vec2{0, 0})) rt->SetAnchorMax({0, 0}), resized = true;
    if (!(rt->pivot() == Vec2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f}), resized = true;
    if (!(rt->sizeDelta() == size)) rt->SetDrivenSize(size), resized = true;
  }
  Camera* cam = c->eventCamera();
  if (!cam) {
    // With the pivot at the middle, the screen's centre is the position that makes the rect cover
    // the screen.
    SetIfChanged(o, {static_cast<float>(w) / 2, static_cast<float>(h) / 2, 0}, Quat{}, {sf, sf, sf});
    return resized;
  }
  const SceneObject* co = cam->gameObject();
  float d = c->planeDistance;
  // World units per pixel at distance d. In perspective the visible height there is 2 * d *
  // tan(fov / 2): 60 degrees at distance 100 shows about 115.5 units, or 0.107 per pixel on 1080
  // rows.
  float upp = cam->orthographic ? cam->unitsPerPixel()
                                : 2.0f * d * std::tan(cam->fieldOfView * 0.5f * kDeg2Rad) / static_cast<float>(h);
  float s = sf * upp;
  // Puts the canvas d units along the camera's forward axis, facing the same way, so it follows
  // the camera as it moves or turns.
  SetIfChanged(o, co->position() + co->rotation() * Vec3{0, 0, d}, co->rotation(), {s, s, s});
  return resized;
}

// The order matters: fitters settle the size, Apply turns it into a placement, and the group then
// arranges children inside the finished rect before they are visited. An object without a
// RectTransform is skipped itself, but its children are still laid out.
void LayoutNode(SceneObject* o) {
  if (auto* rt = o->GetComponent<RectTransform>()) {
    if (auto* fit = EnabledComponent<ContentSizeFitter>(o)) fit->Fit();
    if (auto* aspect = EnabledComponent<AspectRatioFitter>(o)) aspect->Fit();
    rt->Apply();
    if (auto* g = EnabledComponent<LayoutGroup>(o)) g->ArrangeIfChanged();
  }
  for (auto& ch : o->children())
    if (ch->activeInHierarchy()) LayoutNode(ch.get());
}

/// Scaler, root rect, then the tree under one root canvas, top down.
void LayoutRoot(Canvas* c) {
  DriveRoot(c);
  SceneObject* o = c->gameObject();
  // A fitter may size only a world-space root; for the other modes it would fight the screen size
  // set by DriveRoot.
  if (auto* fit = EnabledComponent<ContentSizeFitter>(o); fit && c->renderMode == RenderMode::WorldSpace) fit->Fit();
  if (auto* rt = o->GetComponent<RectTransform>()) rt->Apply();
  if (auto* g = EnabledComponent<LayoutGroup>(o)) g->ArrangeIfChanged();
  for (auto& ch : o->children())
    if (ch->activeInHierarchy()) LayoutNode(ch.get());
}

/// Whether an enabled canvas is on `o` or above it.
bool OnCanvas(const SceneObject* o) {
  for (; o; o = o->parent())
    if (EnabledCanvas(o)) return true;
  return false;
}

/// Whether a value the pass reads but nothing announces has changed: the
/// screen, scalers, cameras and root placement (DriveRoot puts those right
/// and says whether a rect changed), and what groups and fitters measure.
bool UnannouncedInputsChanged() {
  bool changed = false;
  // Roots are gathered first, so a canvas that joins or leaves the registry while they are driven
  // cannot invalidate the loop over it.
  std::vector<Canvas*> roots;
  for (Canvas* c : Listed())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  // No early exit here: each root has to be placed, even after one has reported a change.
  for (Canvas* c : roots)
    if (DriveRoot(c)) changed = true;
  if (changed) return true;
  // Groups and fitters outside an enabled canvas are ignored, because the pass does not reach them
  // and their pending state would ask for a new one at every check.
  for (LayoutGroup* g : LayoutGroup::All())
    if (g->isActiveAndEnabled() && g->NeedsArrange() && OnCanvas(g->gameObject())) return true;
  for (ContentSizeFitter* f : ContentSizeFitter::All())
    if (f->isActiveAndEnabled() && f->NeedsFit() && OnCanvas(f->gameObject())) return true;
  for (AspectRatioFitter* f : AspectRatioFitter::All())
    if (f->isActiveAndEnabled() && f->NeedsFit() && OnCanvas(f->gameObject())) return true;
  return false;
}

}  // namespace

// Lays out all roots without asking whether it is needed; EnsureLayout is the call that asks.
void Canvas::UpdateLayout() {
  if (g_layout.running) return;  // a setter inside the pass asking for layout
  g_layout.running = true;
  ++g_layout.passes;
  std::vector<Canvas*> roots;
  for (Canvas* c : Listed())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  for (Canvas* c : roots) LayoutRoot(c);
  g_layout.running = false;
  // Cleared and recorded after the roots are done, so dirty marks and structure changes made by
  // the pass itself do not set off another one.
  g_layout.dirty = false;
  g_layout.structure = SceneObject::structureVersion();
  g_layout.checkedFrame = Time::frameCount();
  g_layout.screenW = Screen::width();
  g_layout.screenH = Screen::height();
}

void Canvas::EnsureLayout() {
  if (g_layout.running) return;
  // The cheap comparisons come first; the walk over canvases, groups and fitters below runs only
  // when they find nothing.
  bool changed = g_layout.dirty || g_layout.structure != SceneObject::structureVersion() ||
                 g_layout.screenW != Screen::width() || g_layout.screenH != Screen::height();
  // What code may write without telling anyone is looked at once a frame here
  // (the first raycast) and again at the frame's end, not on every raycast.
  if (!changed && g_layout.checkedFrame != Time::frameCount()) {
    // Stored before the check, so a frame in which nothing changed is not searched again at the
    // next raycast.
    g_layout.checkedFrame = Time::frameCount();
    changed = UnannouncedInputsChanged();
  }
  if (changed) UpdateLayout();
}

void Canvas::FrameEndLayout() {
  // Matches no frame number, so the unannounced inputs are looked at again even if a raycast has
  // already done so in this frame.
  g_layout.checkedFrame = -1;
  EnsureLayout();
}

// Only sets a flag, so many changes in a row cost one pass at the next EnsureLayout.
void Canvas::MarkLayoutDirty() { g_layout.dirty = true; }

long long Canvas::layoutPassCount() { return g_layout.passes; }

// ---------------------------------------------------------------- 4. draw list and raycasts

namespace detail {

namespace {

// What a node inherits from above. Walk takes it by value, so changes reach the node's descendants
// but not its siblings. `clip` has meaning only while `clipped` is set, and clipNode is an index
// into the clip node list, or -1 for none.
struct WalkState {
  float alpha = 1;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
  int clipNode = -1;
};

Rect ClipRectOf(const RectTransform* rt, const Affine2& m) { return ScreenBounds(m, rt->rect()); }

// Visits the tree depth first and adds parents before children, so each batch lists its items back
// to front. `batches`, `seq` and `clipNodes` are shared by the whole walk, while `batch` is a
// copy: after a nested canvas's subtree, siblings go on in the outer batch.
void Walk(SceneObject* o, WalkState s, bool isRoot, const Camera* cam, bool overlay, std::vector<UiBatch>& batches,
          size_t batch, int& seq, std::vector<UiClipNode>* clipNodes) {
  // Groups are read before graphics so that they also affect graphics on their own object. Under
  // an inherited alpha of 0.5, a group with 0.8 gives 0.4, or 0.8 if it ignores its parents.
  for (auto& c : o->components()) {
    auto* g = ComponentCast<CanvasGroup>(c.get());
    if (!g || !g->enabled()) continue;
    if (g->ignoreParentGroups) {
      s.alpha = g->alpha;
      s.blocks = g->blocksRaycasts;
    } else {
      s.alpha *= g->alpha;
      s.blocks = s.blocks && g->blocksRaycasts;
    }
  }
  if (!isRoot) {
    if (Canvas* nc = EnabledCanvas(o); nc && nc->overrideSorting) {
      // A nested canvas that overrides sorting gets its own batch to be sorted freely; without the
      // override its graphics stay in the outer one. The batch is kept as an index because
      // push_back may move the vector's elements.
      batches.push_back({overlay, nc->sortingOrder, ++seq, cam, {}});
      batch = batches.size() - 1;
    }
  }
  Mask* mask = EnabledComponent<Mask>(o);
  bool hasGraphic = false;
  Affine2 m;
  bool haveM = false;
  for (auto& c : o->components()) {
    auto* g = ComponentCast<Graphic>(c.get());
    if (!g || !g->enabled()) continue;
    if (!haveM) {
      // Worked out at the first enabled graphic and shared by the others, so objects that draw
      // nothing and clip nothing skip the projection.
      m = LocalToScreen(o, cam);
      haveM = true;
    }
    hasGraphic = true;
    UiItem item;
    item.graphic = g;
    item.toScreen = m;
    item.alpha = s.alpha;
    item.blocks = s.blocks;
    item.clipped = s.clipped;
    item.clip = s.clip;
    item.clipNode = s.clipNode;
    // A hidden mask graphic stays in the list so that raycasts can still hit it; DrawList leaves
    // it out.
    item.visible = !(mask && !mask->showMaskGraphic);
    batches[batch].items.push_back(item);
  }
  // A Mask needs an enabled graphic to clip, a RectMask2D does not. This comes after the object's
  // own items were added, so a mask limits its children and not its own graphics.
  bool clips = EnabledComponent<RectMask2D>(o) != nullptr || (mask && hasGraphic);
  if (clips) {
    if (auto* rt = o->GetComponent<RectTransform>()) {
      if (!haveM) m = LocalToScreen(o, cam);
      Rect r = ClipRectOf(rt, m);
      // Nested clips can only shrink the area.
      s.clip = s.clipped ? Intersect(s.clip, r) : r;
      s.clipped = true;
      if (clipNodes) {
        // Stores the outer node's index before replacing it. Since a node is added before its
        // subtree is walked, a parent's index is always lower than its children's, which ClipRects
        // relies on.
        clipNodes->push_back({o, cam, s.clipNode});
        s.clipNode = static_cast<int>(clipNodes->size()) - 1;
      }
    }
  }
  for (auto& ch : o->children())
    if (ch->activeInHierarchy()) Walk(ch.get(), s, false, cam, overlay, batches, batch, seq, clipNodes);
}

}  // namespace

// Works out the clip areas from current transforms, so a cached node list keeps working while
// objects move. One forward pass is enough, as each entry needs only its parent's finished rect.
std::vector<Rect> ClipRects(const std::vector<UiClipNode>& clips) {
  std::vector<Rect> out(clips.size());
  for (size_t i = 0; i < clips.size(); ++i) {
    const UiClipNode& n = clips[i];
    const auto* rt = n.obj->GetComponent<RectTransform>();
    Rect r = rt ? ClipRectOf(rt, LocalToScreen(n.obj, n.cam)) : Rect{};
    out[i] = n.parent >= 0 ? Intersect(out[static_cast<size_t>(n.parent)], r) : r;  // parents come first
  }
  return out;
}

std::vector<UiBatch> BuildBatches(std::vector<UiClipNode>* clipNodes) {
  std::vector<UiBatch> batches;
  int seq = 0;
  for (Canvas* c : Listed()) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    const Camera* cam = c->eventCamera();
    // A camera canvas without a camera is drawn as an overlay, matching the pixel placement
    // DriveRoot gives it.
    bool overlay = c->renderMode == RenderMode::ScreenSpaceOverlay ||
                   (c->renderMode == RenderMode::ScreenSpaceCamera && !cam);
    if (c->renderMode == RenderMode::WorldSpace && !cam) continue;  // nothing to see it through
    WalkState s;
    // Walk starts at the canvas object, so groups on objects above it have to be folded in here.
    s.alpha = c->gameObject()->parent() ? CanvasGroup::AlphaFor(c->gameObject()->parent()) : 1.0f;
    s.blocks = c->gameObject()->parent() ? CanvasGroup::BlocksRaycastsFor(c->gameObject()->parent()) : true;
    batches.push_back({overlay, c->sortingOrder, ++seq, cam, {}});
    Walk(c->gameObject(), s, true, cam, overlay, batches, batches.size() - 1, seq, clipNodes);
  }
  // Back to front: camera batches come before overlays whatever their order, so an overlay with
  // order -5 still covers a camera canvas with order 10. Within each kind sortingOrder decides,
  // then the order of the walk.
  std::stable_sort(batches.begin(), batches.end(), [](const UiBatch& a, const UiBatch& b) {
    if (a.overlay != b.overlay) return !a.overlay;
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
  });
  return batches;
}

}  // namespace detail

std::vector<Graphic*> Canvas::DrawList() {
  EnsureLayout();
  std::vector<Graphic*> out;
  for (auto& b : detail::BuildBatches())
    for (auto& it : b.items)
      if (it.visible) out.push_back(it.graphic);
  return out;
}

namespace {

/// The graphics in hit order as of the last change to what orders or gates
/// them; where they are on screen is read fresh by every raycast.
struct RaycastList {
  bool built = false;
  unsigned long long structure = 0;
  unsigned long long settings = 0;
  std::vector<detail::UiBatch> batches;
  std::vector<detail::UiClipNode> clips;
};
RaycastList g_raycastList;

// Each step feeds the old hash back in, so the sequence of values counts as well as the values:
// listing the same canvases in another order changes the result.
void Mix(unsigned long long& h, unsigned long long v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }

/// Hash of the public settings the hit order and gating read: canvas sorting
/// and cameras, and canvas groups' raycast blocking.
unsigned long long RaycastSettings() {
  unsigned long long h = 1469598103934665603ULL;
  for (Canvas* c : Listed()) {
    Mix(h, reinterpret_cast<uintptr_t>(c));
    Mix(h, static_cast<unsigned long long>(c->renderMode) | (c->overrideSorting ? 4u : 0u));
    Mix(h, static_cast<unsigned long long>(static_cast<unsigned>(c->sortingOrder)));
    // Taking the resolved camera also catches a change of the main camera, which matters because
    // the cached clip nodes hold the camera pointer.
    Mix(h, reinterpret_cast<uintptr_t>(c->eventCamera()));
  }
  for (CanvasGroup* g : ListedGroups()) {
    Mix(h, reinterpret_cast<uintptr_t>(g));
    // One bit per flag keeps the combinations apart: blocking alone gives 1, ignoring parents
    // alone 2, both 3. Alpha is left out since hit testing here does not read it.
    Mix(h, (g->blocksRaycasts ? 1u : 0u) | (g->ignoreParentGroups ? 2u : 0u));
  }
  return h;
}

// Rebuilds the list only when the scene structure or the hashed settings differ from the stored
// ones. The returned reference is to the shared list, which a later call may rewrite.
const RaycastList& CurrentRaycastList() {
  RaycastList& l = g_raycastList;
  unsigned long long structure = SceneObject::structureVersion();
  unsigned long long settings = RaycastSettings();
  if (!l.built || l.structure != structure || l.settings != settings) {
    // Walk appends to this list and the items store indices into it, so it must start empty.
    l.clips.clear();
    l.batches = detail::BuildBatches(&l.clips);
    l.built = true;
    l.structure = structure;
    l.settings = settings;
  }
  return l;
}

}  // namespace

std::vector<Graphic*> Canvas::RaycastAll(Vec2 screen) {
  // Layout comes first, so that the hit tests see current rects and any structure change it makes
  // is noticed by the list check.
  EnsureLayout();
  std::vector<Graphic*> hits;
  const RaycastList& list = CurrentRaycastList();
  std::vector<Rect> clips;
  if (!list.clips.empty()) clips = detail::ClipRects(list.clips);
  // Batches and items are stored back to front, so walking both in reverse puts the topmost
  // graphic first in the result.
  for (auto b = list.batches.rbegin(); b != list.batches.rend(); ++b) {
    for (auto it = b->items.rbegin(); it != b->items.rend(); ++it) {
      // raycastTarget is read from the graphic itself, so switching it takes effect without a
      // rebuild.
      if (!it->graphic->raycastTarget || !it->blocks) continue;
      // Tests the clip area worked out for this call; the one stored in the item dates from when
      // the list was built.
      if (it->clipNode >= 0 && !clips[static_cast<size_t>(it->clipNode)].Contains(screen)) continue;
      if (!detail::ItemContains(*it, screen)) continue;
      hits.push_back(it->graphic);
    }
  }
  return hits;
}

// ---------------------------------------------------------------- 5. scaler, group, utility

float CanvasScaler::ComputeScale(int w, int h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  // A reference size of zero or less becomes 1 to keep the divisions valid.
  float rw = referenceResolution.x > 0 ? referenceResolution.x : 1;
  float rh = referenceResolution.y > 0 ? referenceResolution.y : 1;
  float sx = static_cast<float>(std::max(1, w)) / rw, sy = static_cast<float>(std::max(1, h)) / rh;
  switch (screenMatchMode) {
    // On a 1600 x 600 screen with an 800 x 600 reference, sx is 2 and sy is 1. Expand takes 1, so
    // the canvas is 1600 x 600 units and the whole reference fits; Shrink takes 2, leaving 800 x
    // 300.
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // Averaging on a log scale keeps halving and doubling symmetric.
  float m = Clamp01(matchWidthOrHeight);
  // With sx = 2, sy = 0.5 and a match of 0.5 the logs 1 and -1 average to 0, a scale of 1; a plain
  // average would give 1.25.
  return std::pow(2.0f, LerpUnclamped(std::log2(sx), std::log2(sy), m));
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
  t.Enum("uiScaleMode", &CanvasScaler::uiScaleMode, {"ConstantPixelSize", "ScaleWithScreenSize"})
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Enum("screenMatchMode", &CanvasScaler::screenMatchMode, {"MatchWidthOrHeight", "Expand", "Shrink"})
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

// Multiplies alphas on the way up. A group that ignores its parents still adds its own alpha
// before the climb ends.
float CanvasGroup::AlphaFor(const SceneObject* obj) {
  float a = 1;
  for (const SceneObject* o = obj; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* g = ComponentCast<CanvasGroup>(c.get()); g && g->enabled()) {
        a *= g->alpha;
        if (g->ignoreParentGroups) return a;
      }
  return a;
}

bool CanvasGroup::InteractableFor(const SceneObject* obj) {
  for (const SceneObject* o = obj; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* g = ComponentCast<CanvasGroup>(c.get()); g && g->enabled()) {
        // The group's own flag is tested before ignoreParentGroups, so ignoring parents cuts off
        // only what lies above. With no group in the way the answer is true.
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) return true;
      }
  return true;
}

// Same climb as InteractableFor. BuildBatches uses it for the objects above a canvas, while Walk
// tracks blocking itself from there down.
bool CanvasGroup::BlocksRaycastsFor(const SceneObject* obj) {
  for (const SceneObject* o = obj; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* g = ComponentCast<CanvasGroup>(c.get()); g && g->enabled()) {
        if (!g->blocksRaycasts) return false;
        if (g->ignoreParentGroups) return true;
      }
  return true;
}

const std::vector<CanvasGroup*>& CanvasGroup::All() { return ListedGroups(); }

void CanvasGroup::OnEnable() { detail::SetListed(ListedGroups(), this, listed_, true); }
void CanvasGroup::OnDisable() { detail::SetListed(ListedGroups(), this, listed_, false); }
// The list holds raw pointers, so the entry has to go with the object.
CanvasGroup::~CanvasGroup() { detail::SetListed(ListedGroups(), this, listed_, false); }

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace RectTransformUtility {

Vec2 WorldToScreenPoint(const Camera* cam, Vec3 world) { return detail::WorldToScreen(cam, world); }

// Intersects the line through the screen point with the rect's plane, ignoring the rect's edges.
// On false, `world` is left as it was.
bool ScreenPointToWorldPointInRectangle(const RectTransform* rt, Vec2 screen, const Camera* cam, Vec3& world) {
  if (!rt) return false;
  const SceneObject* o = rt->gameObject();
  Vec3 origin, dir;
  if (cam) {
    Ray r = cam->ScreenPointToRay(screen);
    origin = r.origin;
    dir = r.direction;
  } else {
    // Without a camera the line runs straight along z. For a rect in the plane z = 0, screen point
    // (30, 40) gives t = 100 and the world point (30, 40, 0).
    origin = {screen.x, screen.y, -100};
    dir = {0, 0, 1};
  }
  Vec3 n = o->rotation() * Vec3{0, 0, 1};
  float denom = Vec3::Dot(dir, n);
  // A line parallel to the plane has no single crossing, and dividing by a value near zero would
  // throw the point far away.
  if (std::fabs(denom) < 1e-6f) return false;
  float t = Vec3::Dot(o->position() - origin, n) / denom;
  world = origin + dir * t;
  return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vec2 screen, const Camera* cam, Vec2& local) {
  if (!rt) return false;
  const SceneObject* o = rt->gameObject();
  // Perspective is not affine across the rect, so the point is found on the real plane and then
  // taken into local space.
  if (cam && !cam->orthographic) {
    Vec3 w;
    if (!ScreenPointToWorldPointInRectangle(rt, screen, cam, w)) return false;
    Vec3 l = o->InverseTransformPoint(w);
    local = {l.x, l.y};
    return true;
  }
  // Orthographic and overlay mappings are affine in the rect's plane; inverting
  // the 2D map also works for a zero z scale, which a 3D inverse would not.
  Affine2 inv;
  // There is no inverse when the rect collapses to a line or point on screen, such as with a zero
  // x scale; `local` then stays untouched.
  if (!detail::LocalToScreen(o, cam).Inverse(inv)) return false;
  local = inv.Apply(screen);
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rt, Vec2 screen, const Camera* cam) {
  Vec2 local;
  // This call also rejects a null rt, so the line below may use it.
  if (!ScreenPointToLocalPointInRectangle(rt, screen, cam, local)) return false;
  return rt->rect().Contains(local);
}

}  // namespace RectTransformUtility

}  // namespace eng
