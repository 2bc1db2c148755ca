// The perspective world pass.
//   1 view: camera placement, projection, culling
//   2 light and fog: flat shading, fog by each vertex's distance
//   3 polygons: near-plane clipping, projection, outline insets
//   4 boxes: faces, back-face culling
//   5 sprites: corners (flat or turned to the camera), cells
//   6 models: parts ordered by the planes that part them (SortGroup)
//   7 the pass: collect, sort, draw
#include "engine/render3d/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render3d/BoxRenderer.h"
#include "engine/render3d/SceneLighting.h"
#include "engine/render3d/SortGroup.h"

namespace eng {
namespace {

WorldPassStats g_stats;

// ---------------------------------------------------------------- 1 view

struct View {
  Vec3 eye;
  Quat rot, inv;
  float focal = 1;  // pixels per unit at distance 1
  float cx = 0, cy = 0;
  float nearZ = 0.3f, farZ = 1000;
  float tanX = 1, tanY = 1;
  float outlineScale = 1;  // design pixels -> screen pixels

  Vec3 ToView(Vec3 world) const { return inv * (world - eye); }
  Vec2 Project(Vec3 v) const { return {cx + v.x / v.z * focal, cy + v.y / v.z * focal}; }
  /// Whether every point lies beyond one and the same side of the view.
  template <class P>
  bool OutsideAll(const P* p, int n) const {
    auto all = [&](auto beyond) {
      for (int i = 0; i < n; ++i)
        if (!beyond(p[i].view)) return false;
      return true;
    };
    return all([&](Vec3 v) { return v.z < nearZ; }) || all([&](Vec3 v) { return v.z > farZ; }) ||
           all([&](Vec3 v) { return v.x > v.z * tanX; }) || all([&](Vec3 v) { return -v.x > v.z * tanX; }) ||
           all([&](Vec3 v) { return v.y > v.z * tanY; }) || all([&](Vec3 v) { return -v.y > v.z * tanY; });
  }
  /// Whether a sphere (view-space centre, radius) can be seen.
  bool SphereVisible(Vec3 c, float radius) const {
    if (c.z + radius < nearZ || c.z - radius > farZ) return false;
    // Against the four side planes through the eye (normals of unit length).
    const float kx = 1 / std::sqrt(1 + tanX * tanX), ky = 1 / std::sqrt(1 + tanY * tanY);
    if ((c.x - c.z * tanX) * kx > radius || (-c.x - c.z * tanX) * kx > radius) return false;
    if ((c.y - c.z * tanY) * ky > radius || (-c.y - c.z * tanY) * ky > radius) return false;
    return true;
  }
};

View MakeView(const Camera& cam, const Renderer& r) {
  View v;
  const SceneObject* o = cam.gameObject();
  v.eye = o->position();
  v.rot = o->rotation().Normalized();
  v.inv = v.rot.Inverse();
  const float w = static_cast<float>(std::max(1, r.width())), h = static_cast<float>(std::max(1, r.height()));
  v.tanY = std::tan(std::clamp(cam.fieldOfView, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
  v.tanX = v.tanY * w / h;
  v.focal = (h / 2) / v.tanY;
  v.cx = w / 2;
  v.cy = h / 2;
  v.nearZ = std::max(cam.nearClipPlane, 1e-3f);
  v.farZ = std::max(cam.farClipPlane, v.nearZ + 1e-3f);
  v.outlineScale = h / 720.0f;
  return v;
}

// ---------------------------------------------------------------- 2 light and fog

struct Shade {
  Vec3 toLight{0, 1, 0};
  float ambient = 0.6f;
  Color fog{0.8f, 0.92f, 1, 1};
  float fogStart = 0, fogEnd = 0;

  float Fog(float distance) const {
    if (fogEnd <= fogStart) return 0;
    return Clamp01((distance - fogStart) / (fogEnd - fogStart));
  }
  Color Lit(Color c, Vec3 normal) const {
    float b = ambient + (1 - ambient) * std::max(0.0f, Vec3::Dot(normal, toLight));
    return {c.r * b, c.g * b, c.b * b, c.a};
  }
  /// A solid colour seen `distance` away: blended toward the fog.
  Color Blend(Color c, float distance) const {
    float f = Fog(distance);
    return {Lerp(c.r, fog.r, f), Lerp(c.g, fog.g, f), Lerp(c.b, fog.b, f), c.a};
  }
  /// A texture's tint seen `distance` away: multiplied toward the fog (a texture cannot be blended).
  Color Tint(Color c, float distance) const {
    float f = Fog(distance);
    return {c.r * Lerp(1, fog.r, f), c.g * Lerp(1, fog.g, f), c.b * Lerp(1, fog.b, f), c.a};
  }
};

Shade MakeShade() {
  Shade s;
  if (const SceneLighting* l = SceneLighting::Current()) {
    Vec3 d = l->direction.Normalized();
    if (d.SqrLength() > 0) s.toLight = -d;
    s.ambient = Clamp01(l->ambient);
    s.fog = l->fogColor;
    s.fogStart = l->fogStart;
    s.fogEnd = l->fogEnd;
  } else {
    s.toLight = -Vec3{0.35f, -1, 0.45f}.Normalized();
  }
  return s;
}

// ---------------------------------------------------------------- 3 polygons

struct ClipVertex {
  Vec3 view;
  Vec2 uv;
};

constexpr int kMaxPolygon = 12;

/// Cuts away what lies nearer than the near plane; returns the vertex count left.
int ClipNear(const ClipVertex* in, int n, float nearZ, ClipVertex* out) {
  int m = 0;
  for (int i = 0; i < n && m < kMaxPolygon; ++i) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % n];
    const bool ina = a.view.z >= nearZ, inb = b.view.z >= nearZ;
    if (ina) out[m++] = a;
    if (ina != inb && m < kMaxPolygon) {
      float t = (nearZ - a.view.z) / (b.view.z - a.view.z);
      out[m++] = {Vec3::LerpUnclamped(a.view, b.view, t), Vec2::LerpUnclamped(a.uv, b.uv, t)};
    }
  }
  return m;
}

/// The polygon moved inward by d pixels on every edge; false when it is too
/// small or too sharp for that (it is then drawn without an outline).
bool Inset(const Vertex2* p, int n, float d, Vertex2* out) {
  float area = 0;
  for (int i = 0; i < n; ++i) area += Vec2::Cross(p[i].pos, p[(i + 1) % n].pos);
  area *= 0.5f;
  if (std::fabs(area) < 16 * d * d) return false;
  const float side = area > 0 ? 1.0f : -1.0f;
  Vec2 normals[kMaxPolygon];
  for (int i = 0; i < n; ++i) {
    Vec2 e = p[(i + 1) % n].pos - p[i].pos;
    float len = e.Length();
    if (len < 3 * d) return false;
    e = e / len;
    normals[i] = Vec2{-e.y, e.x} * side;  // pointing into the polygon
  }
  for (int i = 0; i < n; ++i) {
    const Vec2& a = normals[(i + n - 1) % n];
    const Vec2& b = normals[i];
    float k = 1 + Vec2::Dot(a, b);
    if (k < 0.25f) return false;
    out[i] = p[i];
    out[i].pos = p[i].pos + (a + b) * (d / k);
  }
  return true;
}

/// Vertices and indices of the frame, reused between frames. Indices count
/// from the first vertex of their item, so each item is handed over alone.
struct Geometry {
  std::vector<Vertex2> verts;
  std::vector<int> indices;
  int itemBase = 0;  // first vertex of the item being built
};

struct Item {
  int order = 0;
  float distance = 0;
  float key = 0;    // the distance it sorts by: its model's, when it is a part of one
  int group = -1;   // the model (SortGroup) it is a part of, or -1
  int part = -1;    // its shape in Frame::parts, when it is a part
  unsigned long long seq = 0;
  Texture* texture = nullptr;
  int firstVertex = 0, vertexCount = 0;
  int firstIndex = 0, indexCount = 0;

  void Begin(Geometry& g) {
    firstVertex = g.itemBase = static_cast<int>(g.verts.size());
    firstIndex = static_cast<int>(g.indices.size());
  }
  /// False when nothing of the item was left to draw.
  bool End(const Geometry& g) {
    vertexCount = static_cast<int>(g.verts.size()) - firstVertex;
    indexCount = static_cast<int>(g.indices.size()) - firstIndex;
    return indexCount > 0;
  }
};

/// A plane: the points p with Dot(normal, p) = offset; normal of unit length.
struct Plane {
  Vec3 normal;
  float offset = 0;
  float Distance(Vec3 p) const { return Vec3::Dot(normal, p) - offset; }
};

/// The shape of a model's part, for ordering it among the other parts: its
/// corners and the planes of its faces (outward), or its one plane (a sprite).
struct Part {
  Vec3 corner[8];
  int corners = 0;
  Plane plane[6];
  int planes = 0;
  bool twoSided = false;  // a flat sprite: both sides of its plane are outside
};

struct Group {
  float tolerance = 0;
  Vec3 sum{};  // of its parts' middles
  int count = 0;
};

/// What one pass collects.
struct Frame {
  Geometry g;
  std::vector<Item> items;
  std::vector<Part> parts;
  std::vector<Group> groups;
  std::unordered_map<const SceneObject*, int> groupOf;  // group objects -> index in groups

  void Clear() {
    g.verts.clear();
    g.indices.clear();
    items.clear();
    parts.clear();
    groups.clear();
    groupOf.clear();
  }
  /// The model `o` is a part of: the nearest SortGroup on it or above it, or -1.
  int GroupOf(const SceneObject* o) const {
    if (groupOf.empty()) return -1;
    for (; o; o = o->parent())
      if (auto it = groupOf.find(o); it != groupOf.end()) return it->second;
    return -1;
  }
  /// Keeps a drawn item; a part of a model also counts toward its model's middle.
  void Keep(Item& item, int group, Vec3 centre, const Part& part) {
    if (group >= 0) {
      item.group = group;
      item.part = static_cast<int>(parts.size());
      parts.push_back(part);
      groups[static_cast<size_t>(group)].sum += centre;
      ++groups[static_cast<size_t>(group)].count;
    }
    items.push_back(item);
  }
};

/// An object (bounding sphere) as an item to draw; false, counted as culled, when out of view.
bool Place(const View& view, Vec3 centre, float radius, int order, unsigned long long seq, Item& item) {
  if (!view.SphereVisible(view.ToView(centre), radius)) {
    ++g_stats.culled;
    return false;
  }
  item.order = order;
  item.distance = (centre - view.eye).Length();
  item.seq = seq;
  return true;
}

/// Adds a convex polygon (screen vertices) as a triangle fan.
void AddFan(Geometry& g, const Vertex2* p, int n) {
  const int base = static_cast<int>(g.verts.size()) - g.itemBase;
  g.verts.insert(g.verts.end(), p, p + n);
  for (int i = 1; i + 1 < n; ++i) g.indices.insert(g.indices.end(), {base, base + i, base + i + 1});
}

/// Clips, projects and adds one polygon, with its outline when asked. Fog
/// goes by each vertex's own distance, so a long road fades into the distance.
void AddPolygon(Geometry& g, const View& view, const Shade& shade, const ClipVertex* in, int n, Color color,
                float outline, bool textured) {
  ClipVertex clipped[kMaxPolygon];
  const int m = ClipNear(in, n, view.nearZ, clipped);
  if (m < 3) return;
  Vertex2 screen[kMaxPolygon];
  float distance[kMaxPolygon];
  for (int i = 0; i < m; ++i) {
    distance[i] = clipped[i].view.Length();
    screen[i] = {view.Project(clipped[i].view), clipped[i].uv, {}};
  }
  auto paint = [&](Vertex2* p, Color c) {
    for (int i = 0; i < m; ++i) p[i].color = textured ? shade.Tint(c, distance[i]) : shade.Blend(c, distance[i]);
  };
  Vertex2 inner[kMaxPolygon];
  if (outline > 0 && Inset(screen, m, outline, inner)) {
    // The whole face in the darker tone, then the face inset over it.
    paint(screen, {color.r * 0.72f, color.g * 0.72f, color.b * 0.72f, color.a});
    paint(inner, color);
    AddFan(g, screen, m);
    AddFan(g, inner, m);
    return;
  }
  paint(screen, color);
  AddFan(g, screen, m);
}

// ---------------------------------------------------------------- 4 boxes

struct Face {
  int count;
  int corner[4];
  bool top;
};

/// Cells along an edge so that none is longer than kCell units.
constexpr float kCell = 10;
constexpr int kMaxCells = 40;
int Cells(Vec3 edge) { return std::clamp(static_cast<int>(std::ceil(edge.Length() / kCell)), 1, kMaxCells); }

// Box corners: bit 0 = +x, bit 1 = +y, bit 2 = +z.
constexpr Face kBoxFaces[] = {
    {4, {1, 3, 7, 5}, false}, {4, {0, 4, 6, 2}, false},  // +x, -x
    {4, {2, 6, 7, 3}, true},  {4, {0, 1, 5, 4}, false},  // +y, -y
    {4, {4, 5, 7, 6}, false}, {4, {0, 2, 3, 1}, false},  // +z, -z
};
// Roof corners: 0-3 the eaves (-x-z, +x-z, +x+z, -x+z), 4-5 the ridge (-x, +x).
constexpr Face kRoofFaces[] = {
    {4, {0, 1, 5, 4}, true}, {4, {3, 4, 5, 2}, true},  // slopes
    {3, {0, 4, 3, 0}, false}, {3, {1, 2, 5, 0}, false},  // gables
    {4, {0, 3, 2, 1}, false},                           // underside
};

void AddBox(const BoxRenderer& b, const View& view, const Shade& shade, Frame& frame) {
  Geometry& g = frame.g;
  const SceneObject* obj = b.gameObject();
  const Mat4& m = obj->localToWorld();
  const Vec3 h = b.size * 0.5f;
  Vec3 world[8];
  int cornerCount;
  const Face* faces;
  int faceCount;
  if (b.shape == BoxRenderer::Shape::Roof) {
    const Vec3 local[6] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z},
                           {-h.x, -h.y, h.z},  {-h.x, h.y, 0},    {h.x, h.y, 0}};
    for (int i = 0; i < 6; ++i) world[i] = m.MultiplyPoint(b.center + local[i]);
    cornerCount = 6;
    faces = kRoofFaces;
    faceCount = 5;
  } else {
    for (int i = 0; i < 8; ++i)
      world[i] = m.MultiplyPoint(b.center + Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    cornerCount = 8;
    faces = kBoxFaces;
    faceCount = 6;
  }
  Vec3 centre{};
  for (int i = 0; i < cornerCount; ++i) centre += world[i];
  centre = centre / static_cast<float>(cornerCount);
  float radius = 0;
  for (int i = 0; i < cornerCount; ++i) radius = std::max(radius, (world[i] - centre).Length());
  Item item;
  if (!Place(view, centre, radius, b.sortingOrder, b.enableOrder(), item)) return;
  item.Begin(g);
  const float outline = b.outlinePixels * view.outlineScale;
  const Color top = b.topColor.a > 0 ? b.topColor : b.color;
  for (int f = 0; f < faceCount; ++f) {
    const Face& face = faces[f];
    Vec3 fc{};
    for (int i = 0; i < face.count; ++i) fc += world[face.corner[i]];
    fc = fc / static_cast<float>(face.count);
    Vec3 n = Vec3::Cross(world[face.corner[1]] - world[face.corner[0]], world[face.corner[2]] - world[face.corner[0]]);
    if (Vec3::Dot(n, fc - centre) < 0) n = -n;  // outward, whatever the scale's sign
    n = n.Normalized();
    if (n.SqrLength() == 0 || Vec3::Dot(n, view.eye - fc) <= 0) continue;  // a back face
    const Color lit = shade.Lit(face.top ? top : b.color, n);
    ++g_stats.faces;
    Vec3 c[4];
    for (int i = 0; i < face.count; ++i) c[i] = view.ToView(world[face.corner[i]]);
    const int cu = face.count == 4 ? Cells(c[1] - c[0]) : 1, cv = face.count == 4 ? Cells(c[3] - c[0]) : 1;
    if (cu == 1 && cv == 1) {
      ClipVertex poly[4];
      for (int i = 0; i < face.count; ++i) poly[i] = {c[i], {0, 0}};
      AddPolygon(g, view, shade, poly, face.count, lit, outline, false);
      continue;
    }
    // A large face (the ground) in cells, each culled and fogged on its own;
    // cells carry no outline, which would draw their seams.
    for (int j = 0; j < cv; ++j)
      for (int i = 0; i < cu; ++i) {
        ClipVertex poly[4];
        const float u[4] = {static_cast<float>(i) / cu, static_cast<float>(i + 1) / cu, static_cast<float>(i + 1) / cu,
                            static_cast<float>(i) / cu};
        const float v[4] = {static_cast<float>(j) / cv, static_cast<float>(j) / cv, static_cast<float>(j + 1) / cv,
                            static_cast<float>(j + 1) / cv};
        for (int k = 0; k < 4; ++k)
          poly[k] = {Vec3::LerpUnclamped(Vec3::LerpUnclamped(c[0], c[1], u[k]), Vec3::LerpUnclamped(c[3], c[2], u[k]), v[k]),
                     {0, 0}};
        if (view.OutsideAll(poly, 4)) continue;
        AddPolygon(g, view, shade, poly, 4, lit, 0, false);
      }
  }
  if (!item.End(g)) return;
  ++g_stats.boxes;
  const int group = frame.GroupOf(obj);
  Part part;
  if (group >= 0) {
    part.corners = cornerCount;
    std::copy(world, world + cornerCount, part.corner);
    for (int f = 0; f < faceCount; ++f) {
      const Face& face = faces[f];
      Vec3 n = Vec3::Cross(world[face.corner[1]] - world[face.corner[0]], world[face.corner[2]] - world[face.corner[0]]);
      if (Vec3::Dot(n, world[face.corner[0]] - centre) < 0) n = -n;
      n = n.Normalized();
      if (n.SqrLength() == 0) continue;  // a flat box: that face has no plane
      part.plane[part.planes++] = {n, Vec3::Dot(n, world[face.corner[0]])};
    }
  }
  frame.Keep(item, group, centre, part);
}

// ---------------------------------------------------------------- 5 sprites

void AddSprite(const SpriteRenderer& sr, const View& view, const Shade& shade, Frame& frame) {
  Geometry& g = frame.g;
  const Sprite* s = sr.sprite.get();
  if (!s || sr.color.a <= 0) return;
  const SceneObject* obj = sr.gameObject();
  const float ppu = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100;
  const float w = s->rect.width / ppu, h = s->rect.height / ppu;
  float x0 = -s->pivot.x * w, x1 = x0 + w, y0 = -s->pivot.y * h, y1 = y0 + h;
  // A flip mirrors the corners about the pivot; the texture stays with them.
  if (sr.flipX) x0 = -x0, x1 = -x1;
  if (sr.flipY) y0 = -y0, y1 = -y1;
  // The four corners: bottom-left, bottom-right, top-right, top-left.
  Vec3 corner[4];
  const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  if (sr.billboard == SpriteRenderer::Billboard::None) {
    const Mat4& m = obj->localToWorld();
    for (int i = 0; i < 4; ++i) corner[i] = m.MultiplyPoint({local[i].x, local[i].y, 0});
  } else {
    Vec3 right = view.rot * Vec3{1, 0, 0}, up = view.rot * Vec3{0, 1, 0};
    if (sr.billboard == SpriteRenderer::Billboard::Upright) {
      right = Vec3{right.x, 0, right.z}.Normalized();
      if (right.SqrLength() == 0) right = {1, 0, 0};
      up = Vec3::Up();
    }
    const Vec3 o = obj->position(), sc = obj->lossyScale();
    for (int i = 0; i < 4; ++i) corner[i] = o + right * (local[i].x * sc.x) + up * (local[i].y * sc.y);
  }
  const Vec3 centre = (corner[0] + corner[2]) * 0.5f;
  const float radius = std::max((corner[0] - centre).Length(), (corner[1] - centre).Length());
  Item item;
  if (!Place(view, centre, radius, sr.sortingOrder, sr.enableOrder(), item)) return;
  item.texture = s->texture.get();
  item.Begin(g);
  const Rect uv = s->uv();
  // A sprite lying at a slant is cut into cells: SDL maps textures affinely,
  // so smaller cells bend it less under perspective.
  const int cells = sr.billboard == SpriteRenderer::Billboard::None ? 3 : 1;
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      ClipVertex poly[4];
      const float us[2] = {static_cast<float>(i) / cells, static_cast<float>(i + 1) / cells};
      const float vs[2] = {static_cast<float>(j) / cells, static_cast<float>(j + 1) / cells};
      const float cu[4] = {us[0], us[1], us[1], us[0]}, cv[4] = {vs[0], vs[0], vs[1], vs[1]};
      for (int k = 0; k < 4; ++k) {
        // Bilinear over the four corners; texture v grows downwards.
        Vec3 bottom = Vec3::LerpUnclamped(corner[0], corner[1], cu[k]);
        Vec3 topEdge = Vec3::LerpUnclamped(corner[3], corner[2], cu[k]);
        Vec3 p = Vec3::LerpUnclamped(bottom, topEdge, cv[k]);
        poly[k] = {view.ToView(p), {uv.x + cu[k] * uv.width, uv.yMax() - cv[k] * uv.height}};
      }
      AddPolygon(g, view, shade, poly, 4, sr.color, 0, true);
    }
  if (!item.End(g)) return;
  ++g_stats.sprites;
  const int group = frame.GroupOf(obj);
  Part part;
  if (group >= 0) {
    part.corners = 4;
    std::copy(corner, corner + 4, part.corner);
    const Vec3 n = Vec3::Cross(corner[1] - corner[0], corner[3] - corner[0]).Normalized();
    if (n.SqrLength() > 0) part.plane[part.planes++] = {n, Vec3::Dot(n, corner[0])};
    part.twoSided = true;
  }
  frame.Keep(item, group, centre, part);
}

// ---------------------------------------------------------------- 6 models

/// Which side of `p` all of `part` lies on: 1 outside, -1 inside, 0 both
/// (it crosses the plane by more than `tol`).
int Side(const Part& part, const Plane& p, float tol) {
  bool out = true, in = true;
  for (int i = 0; i < part.corners; ++i) {
    const float d = p.Distance(part.corner[i]);
    out = out && d >= -tol;
    in = in && d <= tol;
  }
  return out ? 1 : in ? -1 : 0;
}

/// 1 when `a` is to be drawn before `b`, -1 after, 0 when no plane of
/// either parts them: the part on the far side of a parting plane from the
/// eye goes first.
int PartOrder(const Part& a, const Part& b, Vec3 eye, float tol) {
  for (int k = 0; k < 2; ++k) {
    const Part& own = k == 0 ? a : b;
    const Part& other = k == 0 ? b : a;
    for (int i = 0; i < own.planes; ++i) {
      const Plane& p = own.plane[i];
      const int side = Side(other, p, tol);
      // A box lies inside its own face planes: only the outer side parts it from another.
      if (side == 0 || (side < 0 && !own.twoSided)) continue;
      const float e = p.Distance(eye);
      if (std::fabs(e) <= tol) continue;  // the eye in the plane sees no side of it
      // The eye on the other's side: the other is nearer, so `own` goes first.
      const bool ownFirst = (e > 0) == (side > 0);
      return ownFirst == (k == 0) ? 1 : -1;
    }
  }
  return 0;
}

/// Reorders the parts items[first, last) of one model (given farthest
/// first): wherever a plane parts two of them the one beyond it comes first;
/// the rest keep their order. Parts that sink into each other can ask for a
/// circle of orders: then the farthest part left goes next.
void OrderParts(std::vector<Item>& items, size_t first, size_t last, const std::vector<Part>& parts, Vec3 eye,
                float tol) {
  const size_t n = last - first;
  static std::vector<unsigned char> before;  // before[i * n + j]: i goes before j
  static std::vector<int> waiting;           // how many parts still have to go before each
  static std::vector<unsigned char> done;
  static std::vector<Item> sorted;
  before.assign(n * n, 0);
  waiting.assign(n, 0);
  done.assign(n, 0);
  sorted.clear();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      const int o = PartOrder(parts[static_cast<size_t>(items[first + i].part)],
                              parts[static_cast<size_t>(items[first + j].part)], eye, tol);
      if (o > 0) before[i * n + j] = 1, ++waiting[j];
      else if (o < 0) before[j * n + i] = 1, ++waiting[i];
    }
  for (size_t step = 0; step < n; ++step) {
    size_t next = n;
    for (size_t i = 0; i < n && next == n; ++i)
      if (!done[i] && waiting[i] == 0) next = i;
    for (size_t i = 0; i < n && next == n; ++i)
      if (!done[i]) next = i;
    done[next] = 1;
    sorted.push_back(items[first + next]);
    for (size_t j = 0; j < n; ++j)
      if (before[next * n + j] && waiting[j] > 0) --waiting[j];
  }
  std::copy(sorted.begin(), sorted.end(), items.begin() + static_cast<std::ptrdiff_t>(first));
}

// ---------------------------------------------------------------- 7 the pass

}  // namespace

void DrawWorld3D(Renderer& r, const Camera& cam) {
  g_stats = {};
  static Frame frame;
  frame.Clear();
  for (const SortGroup* s : SortGroup::All()) {
    frame.groupOf.emplace(s->gameObject(), static_cast<int>(frame.groups.size()));
    frame.groups.push_back({std::max(0.0f, s->tolerance), {}, 0});
  }
  const View view = MakeView(cam, r);
  const Shade shade = MakeShade();
  for (const BoxRenderer* b : BoxRenderer::All()) AddBox(*b, view, shade, frame);
  for (const SpriteRenderer* s : SpriteRenderer::All()) AddSprite(*s, view, shade, frame);
  std::vector<Item>& items = frame.items;
  for (Item& it : items) {
    it.key = it.distance;
    if (it.group < 0) continue;
    const Group& grp = frame.groups[static_cast<size_t>(it.group)];
    it.key = (grp.sum / static_cast<float>(grp.count) - view.eye).Length();
  }
  // A model's parts of one sorting order lie together, farthest first, then are ordered among themselves.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.key != b.key) return a.key > b.key;
    if (a.group != b.group) return a.group < b.group;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.seq < b.seq;
  });
  for (size_t i = 0; i < items.size();) {
    size_t j = i + 1;
    while (j < items.size() && items[j].group == items[i].group && items[j].order == items[i].order) ++j;
    if (items[i].group >= 0 && j - i > 1)
      OrderParts(items, i, j, frame.parts, view.eye, frame.groups[static_cast<size_t>(items[i].group)].tolerance);
    i = j;
  }
  const Geometry& g = frame.g;
  for (const Item& it : items)
    r.DrawTriangles(it.texture, g.verts.data() + it.firstVertex, it.vertexCount, g.indices.data() + it.firstIndex,
                    it.indexCount);
  r.Flush();
}

const WorldPassStats& LastWorldPassStats() { return g_stats; }

void RegisterRender3DComponents() {
  RegisterComponent<BoxRenderer>("BoxRenderer");
  RegisterComponent<SceneLighting>("SceneLighting");
  RegisterComponent<SortGroup>("SortGroup");
  SetPerspectiveWorldPass(&DrawWorld3D);
}

}  // namespace eng
