/*
 * Draws textured quads and triangles through SDL, taking positions in pixels with y up and
 * flipping them to SDL's y-down space. With batching on, draw calls append to shared vertex and
 * index arrays that hold one texture at a time, and Flush sends them as one call. With batching
 * off, upright or rotated rectangles go straight to SDL as copies, while sheared or clipped ones
 * become small triangles in the same arrays. State changes flush first so that queued shapes keep
 * the state they were drawn under. A frame runs from BeginFrame through Clear and the draws to a
 * last Flush.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/RendererDetail.h"
#include "engine/render/Sprite.h"

namespace eng {

namespace {
// Never destroyed: textures in other static caches ask it during exit.
std::set<unsigned long long>& LiveGenerations() {
  // The set is allocated once and left alive on purpose; a plain static could be gone before the
  // last texture asks.
  static auto* live = new std::set<unsigned long long>();
  return *live;
}
// Each renderer takes a fresh number, so a new one that happens to reuse an old one's address is
// still told apart. Counting starts at 1, so 0 names no renderer.
unsigned long long g_nextGeneration = 1;
Renderer* g_current = nullptr;

// Adding 0.5 rounds to the nearest step: 0.5 becomes 128. Values outside 0 to 1 are clamped before
// the cast.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Software triangles are cut until (pixel area x texture side) stays well
// below where SDL 2.26's blitter overflows (about 5e8 in our probes).
constexpr float kSoftwareTriangleLimit = 5e7f;

/// Solid quads on the copy path are a white texel, tinted.
Texture* WhiteTexture() {
  // Made on first use and held for the rest of the run, because the caller gets only a plain
  // pointer.
  static std::shared_ptr<Sprite> white = Sprite::Solid(1, 1, {1, 1, 1, 1}, "white");
  return white ? white->texture.get() : nullptr;
}
}  // namespace

namespace detail {
bool RendererAlive(unsigned long long generation) { return LiveGenerations().count(generation) != 0; }
}  // namespace detail

// ---------------------------------------------------------------- Affine2

Affine2 Affine2::operator*(const Affine2& o) const {
  // The right-hand map is applied first. Translate by (10, 0) times scale by 2 sends (1, 0) to
  // (12, 0); the other order would give (22, 0).
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// The result must go to another object than this one, since its fields are written while this
// map's are still read. A map that flattens the plane yields false and a default map.
bool Affine2::Inverse(Affine2& out) const {
  float det = Determinant();
  if (std::fabs(det) < 1e-12f || !std::isfinite(det)) {
    out = Affine2{};
    return false;
  }
  float id = 1.0f / det;
  out.a = d * id;
  out.b = -b * id;
  out.c = -c * id;
  out.d = a * id;
  // Uses the axes already inverted above. For scale 2 and offset 10, out.a is 0.5 and the new
  // offset is -5, so 12 maps back to 1.
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  return true;
}

// ---------------------------------------------------------------- Renderer

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl), generation_(g_nextGeneration++) {
  LiveGenerations().insert(generation_);
  SDL_RendererInfo info;
  // SDL's software renderer takes the unbatched path. If the query fails, batching_ keeps its
  // initial value.
  if (sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0) batching_ = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  // Fills in width_ and height_ at once, because every y flip depends on the height.
  BeginFrame();
}

void Renderer::SetGeometryBatching(bool on) {
  Flush();
  batching_ = on;
}

void Renderer::SetSmoothScaling(bool on) {
  Flush();  // queued quads keep the filter they were drawn with
  smooth_ = on;
}

Renderer::~Renderer() {
  LiveGenerations().erase(generation_);
  if (g_current == this) g_current = nullptr;
}

Renderer* Renderer::Current() { return g_current; }
void Renderer::SetCurrent(Renderer* r) { g_current = r; }

// Only stores the rectangle; BeginFrame applies it. A width or height of 0 or less selects the
// whole output.
void Renderer::SetViewport(int x, int y, int w, int h) {
  Flush();
  viewX_ = x;
  viewY_ = y;
  viewW_ = w;
  viewH_ = h;
}

void Renderer::BeginFrame() {
  if (sdl_) {
    SDL_GetRendererOutputSize(sdl_, &width_, &height_);
    // Set every frame: SDL puts the viewport back to the whole output when the window is resized.
    if (viewW_ > 0 && viewH_ > 0) {
      SDL_Rect v{viewX_, viewY_, viewW_, viewH_};
      SDL_RenderSetViewport(sdl_, &v);
      // SDL positions count from the viewport's corner, so the flip must use the viewport's height
      // and not the window's.
      width_ = viewW_;
      height_ = viewH_;
    } else {
      SDL_RenderSetViewport(sdl_, nullptr);
    }
  }
  drawCalls_ = 0;
  quads_ = 0;
}

void Renderer::Clear(Color c) {
  Flush();
  if (!sdl_) return;
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawColor(sdl_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  SDL_RenderClear(sdl_);
  // SetClip returns early when the rectangle is unchanged. Clearing hasClip_ first makes it send
  // the clip to SDL again.
  if (hasClip_) {
    hasClip_ = false;
    SetClip(&clip_);
  }
}

void Renderer::SetClip(const Rect* r) {
  if (!r && !hasClip_) return;
  // Setting the same clip again returns before the flush, so the running batch is not broken up.
  if (r && hasClip_ && *r == clip_) return;
  Flush();
  hasClip_ = r != nullptr;
  if (!sdl_) return;
  if (!r) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    return;
  }
  // Stores the rectangle as given, before rounding, so that the comparison above matches the
  // caller's next value.
  clip_ = *r;
  // Whole pixels covering the rect, flipped to SDL's top-left origin.
  int x0 = static_cast<int>(std::floor(r->x)), x1 = static_cast<int>(std::ceil(r->xMax()));
  int y0 = static_cast<int>(std::floor(r->y)), y1 = static_cast<int>(std::ceil(r->yMax()));
  // On a screen 600 high, y from 10.5 to 20.2 widens to 10 and 21, which gives an SDL top of 579
  // and a height of 11.
  SDL_Rect sr{x0, height_ - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (sr.w == 0 || sr.h == 0) {
    // SDL treats an empty clip as "no clip"; clip to an off-screen pixel instead.
    sr = {-2, -2, 1, 1};
  }
  SDL_RenderSetClipRect(sdl_, &sr);
}

// Flush reads batchTex_, so the queue must go out before the new texture is stored. Null stands
// for untextured shapes.
void Renderer::Batch(Texture* tex) {
  if (tex != batchTex_) {
    Flush();
    batchTex_ = tex;
  }
}

void Renderer::DrawQuad(Texture* tex, const Affine2& m, const Rect& local, const Rect& uv, Color tint) {
  // Corners run bottom-left, bottom-right, top-right, top-left in local space; the other overload
  // and CopyRect rely on this order.
  Vec2 corners[4] = {m.Apply({local.x, local.y}), m.Apply({local.xMax(), local.y}),
                     m.Apply({local.xMax(), local.yMax()}), m.Apply({local.x, local.yMax()})};
  DrawQuad(tex, corners, uv, tint);
}

void Renderer::DrawQuad(Texture* tex, const Vec2 corners[4], const Rect& uv, Color tint) {
  if (tint.a <= 0) return;
  const float us[4] = {uv.x, uv.xMax(), uv.xMax(), uv.x};
  // Texture v grows downwards; the quad's bottom edge takes the bottom of the uv rect.
  const float vs[4] = {uv.yMax(), uv.yMax(), uv.y, uv.y};
  if (!batching_) {
    Vec2 ex = corners[1] - corners[0], ey = corners[3] - corners[0];
    // The edge lengths scale the right-angle test below: the dot product may reach 0.001 of their
    // product, about 0.06 degrees off square. Quads with almost no width or height are dropped.
    float lx = ex.Length(), ly = ey.Length();
    if (lx < 1e-4f || ly < 1e-4f) return;
    // Copies under a clip rect lose magnified texels in SDL 2.26 (a stretched
    // 1x1 texture draws nothing), so clipped quads take the triangle path too.
    if (!hasClip_ && std::fabs(Vec2::Dot(ex, ey)) <= 1e-3f * lx * ly) {
      CopyRect(tex, corners, uv, tint);
    } else {
      // Sheared or clipped: triangles, cut small.
      Batch(tex);
      Vertex2 v[4];
      for (int i = 0; i < 4; ++i) v[i] = {corners[i], {us[i], vs[i]}, tint};
      float side = tex ? static_cast<float>(std::max(tex->width(), tex->height())) : 256.0f;
      AddTriangle(v[0], v[1], v[2], side, 0);
      AddTriangle(v[0], v[2], v[3], side, 0);
      ++quads_;
    }
    return;
  }
  Batch(tex);
  // Two floats are stored per vertex, so this is the index of the quad's first one. With 8
  // vertices queued, the indices become 8, 9, 10 and 8, 10, 11.
  int base = static_cast<int>(xy_.size() / 2);
  Uint8 col[4] = {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
  float h = static_cast<float>(height_);
  for (int i = 0; i < 4; ++i) {
    xy_.push_back(corners[i].x);
    xy_.push_back(h - corners[i].y);
    uvs_.push_back(us[i]);
    uvs_.push_back(vs[i]);
    colors_.insert(colors_.end(), col, col + 4);
  }
  static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
  for (int i : kIdx) indices_.push_back(base + i);
  ++quads_;
}

void Renderer::CopyRect(Texture* tex, const Vec2 corners[4], const Rect& uv, Color tint) {
  Flush();  // keep the order against pending triangles
  Texture* source = tex ? tex : WhiteTexture();
  // The texture is resolved for this renderer now; when none comes back, the quad is left out and
  // not counted.
  SDL_Texture* t = source ? source->Get(*this) : nullptr;
  if (!t || !sdl_) return;
  float hgt = static_cast<float>(height_);
  Vec2 p[4];
  for (int i = 0; i < 4; ++i) p[i] = {corners[i].x, hgt - corners[i].y};  // SDL space, y down
  // Texture right runs from the top-left corner (3) to the top-right (2), down from 3 to 0.
  Vec2 right = p[2] - p[3], down = p[0] - p[3];
  float w = right.Length(), h = down.Length();
  double angle = std::atan2(right.y, right.x) * 180.0 / 3.14159265358979;
  float c = std::cos(static_cast<float>(angle) * kDeg2Rad), s = std::sin(static_cast<float>(angle) * kDeg2Rad);
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  // For an unmirrored picture, down is right turned by a quarter, (-s, c). A quad flipped in x has
  // angle 180 and down pointing against that, so it ends as angle 0 with a horizontal flip.
  if (Vec2::Dot(down, {-s, c}) < 0) {
    // Mirrored. Turned more than a quarter, the same picture is a horizontal
    // flip with half a turn less, which keeps plain mirrors unrotated.
    if (std::fabs(angle) > 90) {
      angle += angle > 0 ? -180 : 180;
      flip = SDL_FLIP_HORIZONTAL;
    } else {
      flip = SDL_FLIP_VERTICAL;
    }
  }
  if (std::fabs(angle) < 1e-3) angle = 0;
  Vec2 centre = (p[0] + p[1] + p[2] + p[3]) * 0.25f;
  // SDL turns the copy around the middle of this rectangle, so it is laid out unrotated about the
  // quad's centre.
  SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  float tw = static_cast<float>(source->width()), th = static_cast<float>(source->height());
  SDL_Rect src;
  if (tex) {
    // Both edges are rounded and then subtracted, so neighbouring cells of a sheet meet without a
    // gap or overlap. A sliver still takes at least one texel.
    src.x = static_cast<int>(std::lround(uv.x * tw));
    src.y = static_cast<int>(std::lround(uv.y * th));
    src.w = std::max(1, static_cast<int>(std::lround(uv.xMax() * tw)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(uv.yMax() * th)) - src.y);
  } else {
    src = {0, 0, 1, 1};
  }
  SDL_SetTextureColorMod(t, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  SDL_SetTextureAlphaMod(t, ToByte(tint.a));
  SDL_RenderCopyExF(sdl_, t, &src, &dst, angle, nullptr, flip);
  // The tint is stored on the SDL texture itself, so it is set back to neutral and does not linger
  // for later users.
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  ++drawCalls_;
  ++quads_;
}

// Each split halves the area, and the depth limit bounds the recursion. A triangle of 500,000
// pixels with side 256 scores 1.28e8, then 6.4e7, then 3.2e7, so it ends as four pieces.
void Renderer::AddTriangle(const Vertex2& a, const Vertex2& b, const Vertex2& c, float texSide, int depth) {
  float area = std::fabs(Vec2::Cross(b.pos - a.pos, c.pos - a.pos)) * 0.5f;
  if (area * texSide > kSoftwareTriangleLimit && depth < 16) {
    // Split the longest edge at its middle.
    auto mid = [](const Vertex2& p, const Vertex2& q) {
      // Position, uv and colour are all averaged, so the two halves show the same picture as the
      // whole.
      return Vertex2{(p.pos + q.pos) * 0.5f, (p.uv + q.uv) * 0.5f,
                     {(p.color.r + q.color.r) / 2, (p.color.g + q.color.g) / 2, (p.color.b + q.color.b) / 2,
                      (p.color.a + q.color.a) / 2}};
    };
    // Squared lengths are enough to find the longest edge. Cutting that one keeps the pieces from
    // turning into slivers.
    float ab = (b.pos - a.pos).SqrLength(), bc = (c.pos - b.pos).SqrLength(), ca = (a.pos - c.pos).SqrLength();
    if (ab >= bc && ab >= ca) {
      Vertex2 m = mid(a, b);
      AddTriangle(a, m, c, texSide, depth + 1);
      AddTriangle(m, b, c, texSide, depth + 1);
    } else if (bc >= ca) {
      Vertex2 m = mid(b, c);
      AddTriangle(a, b, m, texSide, depth + 1);
      AddTriangle(a, m, c, texSide, depth + 1);
    } else {
      Vertex2 m = mid(c, a);
      AddTriangle(a, b, m, texSide, depth + 1);
      AddTriangle(m, b, c, texSide, depth + 1);
    }
    return;
  }
  // Every piece gets three vertices of its own; corners shared with its neighbours are stored
  // again.
  int base = static_cast<int>(xy_.size() / 2);
  float h = static_cast<float>(height_);
  for (const Vertex2* v : {&a, &b, &c}) {
    xy_.push_back(v->pos.x);
    xy_.push_back(h - v->pos.y);
    uvs_.push_back(v->uv.x);
    uvs_.push_back(v->uv.y);
    colors_.insert(colors_.end(), {ToByte(v->color.r), ToByte(v->color.g), ToByte(v->color.b), ToByte(v->color.a)});
  }
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void Renderer::DrawTriangles(Texture* tex, const Vertex2* verts, int vertCount, const int* indices, int indexCount) {
  if (vertCount <= 0 || indexCount <= 0) return;
  Batch(tex);
  if (!batching_) {
    float side = tex ? static_cast<float>(std::max(tex->width(), tex->height())) : 256.0f;
    // Leftover indices that do not make up a full triangle are ignored.
    for (int i = 0; i + 2 < indexCount; i += 3) {
      int a = indices[i], b = indices[i + 1], c = indices[i + 2];
      // A triangle with an index outside the vertex array is skipped whole, before the array is
      // read.
      if (a < 0 || b < 0 || c < 0 || a >= vertCount || b >= vertCount || c >= vertCount) continue;
      AddTriangle(verts[a], verts[b], verts[c], side, 0);
    }
    return;
  }
  int base = static_cast<int>(xy_.size() / 2);
  float h = static_cast<float>(height_);
  // Vertices are copied once and can be shared by several triangles; the caller's indices count
  // from 0, so base is added to reach them in the queue.
  for (int i = 0; i < vertCount; ++i) {
    xy_.push_back(verts[i].pos.x);
    xy_.push_back(h - verts[i].pos.y);
    uvs_.push_back(verts[i].uv.x);
    uvs_.push_back(verts[i].uv.y);
    const Color& c = verts[i].color;
    colors_.insert(colors_.end(), {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
  }
  for (int i = 0; i < indexCount; ++i)
    if (indices[i] >= 0 && indices[i] < vertCount) indices_.push_back(base + indices[i]);
}

void Renderer::FillRect(const Rect& screen, Color c) {
  Vec2 corners[4] = {{screen.x, screen.y}, {screen.xMax(), screen.y}, {screen.xMax(), screen.yMax()},
                     {screen.x, screen.yMax()}};
  // With no texture the uv rectangle has no visible effect, and the tint alone gives the colour.
  DrawQuad(nullptr, corners, {0, 0, 1, 1}, c);
}

void Renderer::Flush() {
  // Vertices can be queued without a usable index; they are dropped so that the next batch starts
  // from nothing.
  if (indices_.empty()) {
    xy_.clear();
    uvs_.clear();
    colors_.clear();
    return;
  }
  if (sdl_) {
    SDL_Texture* t = batchTex_ ? batchTex_->Get(*this) : nullptr;
    // A batch whose texture cannot be resolved is dropped and not drawn as a solid shape; only a
    // batch queued without a texture is drawn untextured.
    if (t || !batchTex_) {
      SDL_RenderGeometryRaw(sdl_, t, xy_.data(), 2 * sizeof(float), reinterpret_cast<const SDL_Color*>(colors_.data()),
                            4, t ? uvs_.data() : nullptr, 2 * sizeof(float), static_cast<int>(xy_.size() / 2),
                            indices_.data(), static_cast<int>(indices_.size()), sizeof(int));
      ++drawCalls_;
    }
  }
  // Emptied whether or not anything was drawn. The vectors keep their capacity, so later batches
  // can reuse the memory.
  xy_.clear();
  uvs_.clear();
  colors_.clear();
  indices_.clear();
}

}  // namespace eng
