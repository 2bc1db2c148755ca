// Graphic base, Image meshes (simple, sliced, filled), masks, shadow effects
// and the canvas draw pass.
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDetail.h"
#include "engine/ui/UiDraw.h"

namespace eng {

// ---------------------------------------------------------------- Graphic

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

// The search starts at the graphic's own object and passes over disabled canvases, so the nearest
// enabled one wins. Null means the graphic is under no enabled canvas.
Canvas* Graphic::canvas() const {
  for (SceneObject* o = gameObject(); o; o = o->parent())
    if (Canvas* cv = o->GetEnabledComponent<Canvas>()) return cv;
  return nullptr;
}

// Takes the screen point back into local space, so the test also holds for rotated or scaled
// rects. A transform that cannot be inverted, such as one with zero scale, contains no point.
bool Graphic::ContainsScreenPoint(Vec2 screen) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  Affine2 inv;
  if (!detail::LocalToScreen(gameObject()).Inverse(inv)) return false;
  return rt->rect().Contains(inv.Apply(screen));
}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

namespace {

// An override replaces both colour and tint, but the inherited alpha still applies: an override
// alpha of 0.8 at draw alpha 0.5 gives 0.4.
Color DrawColor(const Graphic& g, const GraphicDraw& d) {
  Color c = d.colorOverride ? *d.colorOverride : g.color * g.tintColor();
  c.a *= d.alpha;
  return c;
}

/// Maps a local point of `rc` to the sprite's texture coordinates.
Vec2 UvAt(const Rect& rc, const Rect& uv, Vec2 p) {
  // A rect without width or height would divide by zero; it maps to the left or bottom edge
  // instead.
  float nx = rc.width != 0 ? (p.x - rc.x) / rc.width : 0;
  float ny = rc.height != 0 ? (p.y - rc.y) / rc.height : 0;
  // Local y grows upwards while texture v grows downwards, hence the flip: the rect's bottom edge
  // (ny = 0) gets uv.y + uv.height.
  return {uv.x + nx * uv.width, uv.y + (1 - ny) * uv.height};
}

/// Distance along `dir` from p (inside or on the unit square) to its boundary.
float ToUnitBoundary(Vec2 p, Vec2 dir) {
  // The nearest side that the direction heads for wins; from (0.5, 0.5) along (1, 0) that is 0.5.
  // Components within 1e-7 of zero are ignored, so rounding in a direction meant to run along an
  // edge does not stop it at once. With no usable component the start value remains and the result
  // is 0.
  float t = 1e9f;
  if (dir.x > 1e-7f) t = std::min(t, (1 - p.x) / dir.x);
  if (dir.x < -1e-7f) t = std::min(t, -p.x / dir.x);
  if (dir.y > 1e-7f) t = std::min(t, (1 - p.y) / dir.y);
  if (dir.y < -1e-7f) t = std::min(t, -p.y / dir.y);
  return t > 1e8f ? 0 : std::max(0.0f, t);
}

// Builds a triangle fan around the pivot, with angles in degrees and a positive sweep running
// counter-clockwise. Corners inside the sweep become extra rim points, or the fan would cut across
// them. From a centred pivot, start -90 and sweep 180 give rim angles -90, -45, 45 and 90, so
// three triangles.
void DrawRadial(Renderer& r, Texture* tex, const Affine2& m, const Rect& rc, const Rect& uv, Color col, Vec2 pivot,
                float start, float sweep) {
  // Angles are taken in the rect's normalised square so 45 degrees meets a corner.
  std::vector<float> angles{start};
  const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (Vec2 c : corners) {
    Vec2 v = c - pivot;
    // A corner that coincides with the pivot has no direction, as happens when a quarter fill
    // pivots on a corner.
    if (v.SqrLength() < 1e-8f) continue;
    float a = std::atan2(v.y, v.x) * kRad2Deg;
    // Express the corner as an offset along the sweep from the start.
    float off = a - start;
    if (sweep >= 0) {
      while (off < 0) off += 360;
      while (off >= 360) off -= 360;
      // The strict comparisons leave out a corner lying exactly on the start or end angle, which
      // is already in the list.
      if (off > 0 && off < sweep) angles.push_back(start + off);
    } else {
      while (off > 0) off -= 360;
      while (off <= -360) off += 360;
      if (off < 0 && off > sweep) angles.push_back(start + off);
    }
  }
  angles.push_back(start + sweep);
  // Only the corners between the first and last entries are sorted, in sweep order; start and end
  // must keep their places.
  std::sort(angles.begin() + 1, angles.end() - 1, [&](float a, float b) { return sweep >= 0 ? a < b : a > b; });

  std::vector<Vertex2> verts;
  std::vector<int> idx;
  auto toLocal = [&](Vec2 n) { return Vec2{rc.x + n.x * rc.width, rc.y + n.y * rc.height}; };
  Vec2 pl = toLocal(pivot);
  verts.push_back({m.Apply(pl), UvAt(rc, uv, pl), col});
  for (float a : angles) {
    Vec2 dir{std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad)};
    Vec2 n = pivot + dir * ToUnitBoundary(pivot, dir);
    Vec2 l = toLocal(n);
    verts.push_back({m.Apply(l), UvAt(rc, uv, l), col});
  }
  for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  r.DrawTriangles(tex, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

void DrawSliced(Renderer& r, Texture* tex, const Affine2& m, const Rect& rc, const Sprite& s, Color col, bool center) {
  Rect uv = s.uv();
  // Without a texture the size counts as 1, which keeps the divisions below defined.
  float tw = tex ? static_cast<float>(tex->width()) : 1, th = tex ? static_cast<float>(tex->height()) : 1;
  // Borders keep their pixel size at 100 pixels per unit and shrink together when the rect is too small.
  float k = s.pixelsPerUnit > 0 ? 100.0f / s.pixelsPerUnit : 1;
  float bl = s.border.left * k, br = s.border.right * k, bb = s.border.bottom * k, bt = s.border.top * k;
  float w = std::fabs(rc.width), h = std::fabs(rc.height);
  if (bl + br > w && bl + br > 0) {
    // Shrinks both borders by the same factor: 20 and 40 in a width of 30 become 10 and 20. The
    // middle column then has no width and is skipped below.
    float f = w / (bl + br);
    bl *= f;
    br *= f;
  }
  if (bb + bt > h && bb + bt > 0) {
    float f = h / (bb + bt);
    bb *= f;
    bt *= f;
  }
  float xs[4] = {rc.x, rc.x + bl, rc.xMax() - br, rc.xMax()};
  float ys[4] = {rc.y, rc.y + bb, rc.yMax() - bt, rc.yMax()};
  // Texture cuts use the unscaled border pixels, so a shrunken border still shows its whole part
  // of the sprite. The v values run from the bottom edge to the top to match ys.
  float us[4] = {uv.x, uv.x + s.border.left / tw, uv.xMax() - s.border.right / tw, uv.xMax()};
  float vs[4] = {uv.yMax(), uv.yMax() - s.border.bottom / th, uv.y + s.border.top / th, uv.y};
  // Nine rectangles, so every backend can draw each as a plain quad.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (!center && i == 1 && j == 1) continue;
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      Rect cellUv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
      r.DrawQuad(tex, m, cell, cellUv, col);
    }
}

/// Repeats the whole sprite at its native size from the rect's bottom-left;
/// the last row and column are cut to fit.
void DrawTiled(Renderer& r, Texture* tex, const Affine2& m, const Rect& rc, const Sprite& s, Color col) {
  constexpr int kMaxTiles = 4096;  // a tiny sprite on a huge rect must not stall the frame
  float k = s.pixelsPerUnit > 0 ? 100.0f / s.pixelsPerUnit : 1;
  float tw = s.rect.width * k, th = s.rect.height * k;
  float w = std::fabs(rc.width), h = std::fabs(rc.height);
  // Too many tiles, or a tile without size, falls back to one stretched quad. Tiles of 10 x 10 on
  // a 1000 x 1000 rect would need 10000, above the limit.
  if (tw <= 0 || th <= 0 || (w / tw) * (h / th) > kMaxTiles) {
    r.DrawQuad(tex, m, rc, s.uv(), col);
    return;
  }
  Rect uv = s.uv();
  float x0 = std::min(rc.x, rc.xMax()), y0 = std::min(rc.y, rc.yMax());
  // The small margin prevents a sliver of an extra tile when the summed steps end just short of
  // the full size. A width of 250 with tiles of 100 gives 100, 100 and 50, the last using half the
  // sprite's width.
  for (float y = 0; y < h - 1e-3f; y += th) {
    float ch = std::min(th, h - y);
    for (float x = 0; x < w - 1e-3f; x += tw) {
      float cw = std::min(tw, w - x);
      // The cut tile keeps its left and bottom part; texture v runs downwards.
      Rect part{uv.x, uv.yMax() - uv.height * (ch / th), uv.width * (cw / tw), uv.height * (ch / th)};
      r.DrawQuad(tex, m, {x0 + x, y0 + y, cw, ch}, part, col);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- Image

void Image::SetNativeSize() {
  // Changes nothing without a sprite or a rect transform. The anchors are brought together before
  // the size is written; 64 pixels at 200 pixels per unit become 32.
  Sprite* s = GetSprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  float k = s->pixelsPerUnit > 0 ? 100.0f / s->pixelsPerUnit : 1;
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({s->rect.width * k, s->rect.height * k});
}

Vec2 Image::preferredSize() const {
  Sprite* s = GetSprite();
  if (!s) return {0, 0};
  float k = s->pixelsPerUnit > 0 ? 100.0f / s->pixelsPerUnit : 1;
  return {s->rect.width * k, s->rect.height * k};
}

// Cases that need a special mesh draw it and return; those that break out of the switch end in the
// single plain quad at the bottom.
void Image::Draw(const GraphicDraw& d) {
  RectTransform* rt = rectTransform();
  if (!rt || !d.renderer) return;
  Color col = DrawColor(*this, d);
  if (col.a <= 0) return;
  Rect rc = rt->rect();
  Sprite* s = GetSprite();
  Texture* tex = s ? s->texture.get() : nullptr;
  Rect uv = s ? s->uv() : Rect{0, 0, 1, 1};
  Renderer& r = *d.renderer;

  // Shrinks the rect on one axis to the sprite's proportions and shares the spare room out by the
  // pivot. A 200 x 100 sprite in a 100 x 100 rect gets height 50, and pivot 0.5 moves it up by 25.
  // Sliced and tiled images keep the full rect.
  if (preserveAspect && s && s->rect.width > 0 && s->rect.height > 0 && rc.width != 0 && rc.height != 0 &&
      (type == Type::Simple || type == Type::Filled)) {
    float sa = s->rect.width / s->rect.height;
    float ra = rc.width / rc.height;
    Vec2 p = rt->pivot();
    if (sa > ra) {
      float nh = rc.width / sa;
      rc.y += (rc.height - nh) * p.y;
      rc.height = nh;
    } else {
      float nw = rc.height * sa;
      rc.x += (rc.width - nw) * p.x;
      rc.width = nw;
    }
  }

  switch (type) {
    case Type::Sliced:
      // A sprite without borders has nothing to slice and is drawn as a plain quad.
      if (s && !s->border.empty()) {
        DrawSliced(r, tex, d.toScreen, rc, *s, col, fillCenter);
        return;
      }
      break;
    case Type::Filled: {
      float f = Clamp01(fillAmount);
      if (f <= 0) return;
      if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        bool horizontal = fillMethod == FillMethod::Horizontal;
        bool fromEnd = fillOrigin == 1;
        Rect part = rc;
        if (horizontal) {
          part.width = rc.width * f;
          if (fromEnd) part.x = rc.xMax() - part.width;
        } else {
          part.height = rc.height * f;
          if (fromEnd) part.y = rc.yMax() - part.height;
        }
        // Takes the top-left and bottom-right corners, so the texture rect has a positive height
        // despite the flipped v. The sprite is cut, not squeezed: a quarter fill from the right
        // end shows u from 0.75 to 1 of it.
        Vec2 a = UvAt(rc, uv, {part.x, part.yMax()}), b = UvAt(rc, uv, {part.xMax(), part.y});
        r.DrawQuad(tex, d.toScreen, part, {a.x, a.y, b.x - a.x, b.y - a.y}, col);
        return;
      }
      // A full circle covers the whole rect, so the plain quad does the same job.
      if (f >= 1 && fillMethod == FillMethod::Radial360) break;
      float sign = fillClockwise ? -1.0f : 1.0f;
      // The origin comes from data and indexes the four-entry tables below, so it is clamped to
      // 0..3.
      const int origin = fillOrigin < 0 ? 0 : fillOrigin > 3 ? 3 : fillOrigin;
      // Origin 2, clockwise, at 0.25 starts at 90 degrees and sweeps -90, which fills the
      // top-right quarter.
      if (fillMethod == FillMethod::Radial360) {
        static const float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        DrawRadial(r, tex, d.toScreen, rc, uv, col, {0.5f, 0.5f}, kStart[origin],
                   sign * 360 * f);
        return;
      }
      struct Sector { Vec2 pivot; float lo, hi; };
      // Radial180 origins: bottom, left, top, right. Radial90: bottom-left, top-left, top-right, bottom-right.
      static const Sector k180[4] = {{{0.5f, 0}, 0, 180}, {{0, 0.5f}, -90, 90}, {{0.5f, 1}, 180, 360}, {{1, 0.5f}, 90, 270}};
      static const Sector k90[4] = {{{0, 0}, 0, 90}, {{0, 1}, -90, 0}, {{1, 1}, 180, 270}, {{1, 0}, 90, 180}};
      const Sector& sec = (fillMethod == FillMethod::Radial180 ? k180 : k90)[origin];
      float range = sec.hi - sec.lo;
      // Clockwise filling starts at the sector's upper angle and runs back. A Radial90 fill from
      // the bottom-left at 0.5 covers 90 down to 45 degrees clockwise, and 0 up to 45 otherwise.
      if (fillClockwise)
        DrawRadial(r, tex, d.toScreen, rc, uv, col, sec.pivot, sec.hi, -range * f);
      else
        DrawRadial(r, tex, d.toScreen, rc, uv, col, sec.pivot, sec.lo, range * f);
      return;
    }
    case Type::Tiled:
      if (s && s->rect.width > 0 && s->rect.height > 0) {
        DrawTiled(r, tex, d.toScreen, rc, *s, col);
        return;
      }
      break;
    case Type::Simple:
      break;
  }
  r.DrawQuad(tex, d.toScreen, rc, uv, col);
}

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Inherit<Graphic>()
      .Field("sprite", &Image::sprite)
      .Enum("imageType", &Image::type, {"Simple", "Sliced", "Tiled", "Filled"})
      .Enum("fillMethod", &Image::fillMethod, {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"})
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillCenter", &Image::fillCenter)
      .Field("preserveAspect", &Image::preserveAspect);
}

// ---------------------------------------------------------------- masks and effects

Rect RectMask2D::ScreenRect() const {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return {};
  return detail::ScreenBounds(detail::LocalToScreen(gameObject()), rt->rect());
}

void RectMask2D::Reflect(TypeBuilder<RectMask2D>&) {}

// Like RectMask2D, this yields only a rectangle; the shape of the mask's sprite plays no part.
Rect Mask::ScreenRect() const {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return {};
  return detail::ScreenBounds(detail::LocalToScreen(gameObject()), rt->rect());
}

void Mask::Reflect(TypeBuilder<Mask>& t) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }

void Shadow::Reflect(TypeBuilder<Shadow>& t) {
  t.Field("effectColor", &Shadow::effectColor)
      .Field("effectDistance", &Shadow::effectDistance)
      .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

void Outline::Reflect(TypeBuilder<Outline>& t) { t.Inherit<Shadow>(); }

// ---------------------------------------------------------------- draw pass

namespace detail {

// Tests the graphic alone and ignores the item's clip and visibility.
bool ItemContains(const UiItem& item, Vec2 screen) { return item.graphic->ContainsScreenPoint(screen); }

// Draws batches and items in list order, so later ones land on top. Each item's effects are drawn
// before the graphic itself and therefore lie behind it, under the same clip.
void DrawBatches(Renderer& r, const std::vector<UiBatch>& batches) {
  for (const UiBatch& b : batches) {
    for (const UiItem& it : b.items) {
      if (!it.visible) continue;
      // An empty clip would hide everything, so the item and its effects are skipped.
      if (it.clipped && (it.clip.width <= 0 || it.clip.height <= 0)) continue;
      r.SetClip(it.clipped ? &it.clip : nullptr);
      GraphicDraw d;
      d.renderer = &r;
      d.toScreen = it.toScreen;
      d.alpha = it.alpha;
      // The length of a local unit vector on screen: an item scaled by 2 gets 2, whatever its
      // rotation.
      d.pixelsPerUnit = it.toScreen.ApplyVector({0, 1}).Length();
      Graphic* g = it.graphic;
      for (auto& c : g->gameObject()->components()) {
        // Outline derives from Shadow, so this finds both; the cast further down tells them apart.
        auto* fx = ComponentCast<Shadow>(c.get());
        if (!fx || !fx->enabled()) continue;
        Color ec = fx->effectColor;
        // Lets the effect fade with the graphic: colour alpha 0.5 and tint alpha 0.5 scale the
        // effect's alpha by 0.25. The item's own alpha is applied later, in the draw.
        if (fx->useGraphicAlpha) ec.a *= g->color.a * g->tintColor().a;
        GraphicDraw e = d;
        // The pointer refers to a local of this loop pass, so a graphic must not keep it after
        // Draw returns.
        e.colorOverride = &ec;
        Vec2 dist = fx->effectDistance;
        if (ComponentCast<Outline>(fx)) {
          // An outline is four copies at the mirrored offsets, which makes five draws with the
          // graphic.
          const Vec2 offs[4] = {{dist.x, dist.y}, {dist.x, -dist.y}, {-dist.x, dist.y}, {-dist.x, -dist.y}};
          for (Vec2 o : offs) {
            e.toScreen = d.toScreen * Affine2::Translate(o);
            g->Draw(e);
          }
        } else {
          // The offset goes in on the local side of the transform, so it scales and turns with the
          // object.
          e.toScreen = d.toScreen * Affine2::Translate(dist);
          g->Draw(e);
        }
      }
      g->Draw(d);
    }
  }
  // Clears the clip left by the last item, which would otherwise cut whatever is drawn next.
  r.SetClip(nullptr);
}

}  // namespace detail

}  // namespace eng
