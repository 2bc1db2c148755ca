#pragma once
// Renderer: the one drawing backend, on SDL_Renderer (hardware in a window,
// software on a surface when headless). Everything here is in screen
// pixels with the origin BOTTOM-LEFT, y up; the flip to SDL's top-left
// happens inside. On GPU renderers consecutive quads with the same texture
// and clip are batched into one SDL_RenderGeometry call. On the software
// renderer rectangles go through SDL_RenderCopyEx and other triangles are cut
// small first: SDL 2.26's software triangle blitter maps large textures on
// large triangles wrongly and can read outside the texture.
//
// The render system (InstallRenderSystem) runs the UI layout pass at the
// end of every frame and, when the engine draws, clears with the main
// camera's colour, draws sprite renderers (or, through a perspective camera,
// the 3D world pass), then camera/world canvases and finally screen-overlay
// canvases, each in sorting order.
#include <vector>

#include "engine/math/Math.h"

struct SDL_Renderer;

namespace eng {

class Camera;
class Engine;
class SdlPlatform;
class Texture;

/// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;  // this after o
  float Determinant() const { return a * d - b * c; }
  /// False (and identity) when the map is degenerate.
  bool Inverse(Affine2& out) const;
  static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
};

struct Vertex2 {
  Vec2 pos;    // screen pixels, bottom-left origin
  Vec2 uv;     // normalised texture coordinates (v down)
  Color color; // clamped when drawn
};

class Renderer {
 public:
  /// Wraps `sdl` (not owned). Destroy the Renderer before the SDL_Renderer.
  explicit Renderer(SDL_Renderer* sdl);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  SDL_Renderer* sdl() const { return sdl_; }
  /// Distinguishes renderer instances for textures made by an earlier one.
  unsigned long long generation() const { return generation_; }
  /// The size drawn in: the viewport's when one is set, else the output's.
  int width() const { return width_; }
  int height() const { return height_; }
  /// Draws into a part of the output from the next BeginFrame on: `w` x `h`
  /// pixels at (x, y) from the output's top-left; w or h <= 0 = the whole output.
  void SetViewport(int x, int y, int w, int h);
  /// Reads the output size and applies the viewport; call once before drawing a frame.
  void BeginFrame();
  /// Clears the whole output, outside the viewport too.
  void Clear(Color c);
  /// Clip rectangle in screen pixels (null = none). Flushes pending quads.
  void SetClip(const Rect* screenRect);
  bool hasClip() const { return hasClip_; }
  Rect clip() const { return clip_; }

  /// Quad of `local` mapped to the screen by `m`; `uv` is in normalised texture space
  /// (x, y = top-left). A null texture draws a solid quad.
  void DrawQuad(Texture* tex, const Affine2& m, const Rect& local, const Rect& uv, Color tint);
  /// Quad from four screen corners: bottom-left, bottom-right, top-right, top-left.
  void DrawQuad(Texture* tex, const Vec2 corners[4], const Rect& uv, Color tint);
  /// Indexed triangles (sliced and radial-filled images).
  void DrawTriangles(Texture* tex, const Vertex2* verts, int vertCount, const int* indices, int indexCount);
  void FillRect(const Rect& screen, Color c);
  /// Sends batched geometry to SDL; called by everything that changes state and at frame end.
  void Flush();

  /// Geometry batches (default on GPU renderers) or rectangle copies (default
  /// on the software renderer). Tests pick one to cover both.
  void SetGeometryBatching(bool on);
  bool geometryBatching() const { return batching_; }
  /// Linear filtering of scaled textures (off: nearest, SDL's default). The
  /// render system turns it on for the game's renderer only.
  void SetSmoothScaling(bool on);
  bool smoothScaling() const { return smooth_; }

  /// Counters since BeginFrame (benchmarks, tests).
  int drawCalls() const { return drawCalls_; }
  int quads() const { return quads_; }

  /// The renderer the render system draws with (null when none is installed).
  static Renderer* Current();
  static void SetCurrent(Renderer* r);

 private:
  void Batch(Texture* tex);
  void CopyRect(Texture* tex, const Vec2 corners[4], const Rect& uv, Color tint);
  void AddTriangle(const Vertex2& a, const Vertex2& b, const Vertex2& c, float texSide, int depth);
  SDL_Renderer* sdl_;
  bool batching_ = true;
  bool smooth_ = false;
  unsigned long long generation_;
  int width_ = 0, height_ = 0;
  int viewX_ = 0, viewY_ = 0, viewW_ = 0, viewH_ = 0;
  bool hasClip_ = false;
  Rect clip_;
  Texture* batchTex_ = nullptr;
  std::vector<float> xy_;
  std::vector<float> uvs_;
  std::vector<unsigned char> colors_;  // SDL_Color RGBA bytes
  std::vector<int> indices_;
  int drawCalls_ = 0;
  int quads_ = 0;
};

/// Draws one whole frame of the current scene with `r` (layout pass included).
void RenderFrame(Renderer& r);
/// Draws the world seen through a perspective camera. The 3D layer installs
/// one; without it such a camera draws sprite renderers as flat quads.
using PerspectiveWorldPass = void (*)(Renderer& r, const Camera& cam);
void SetPerspectiveWorldPass(PerspectiveWorldPass pass);
/// Adds the render system: layout at frame end, drawing in OnDraw.
void InstallRenderSystem(Engine& engine, SdlPlatform& platform);
/// Registers Camera and SpriteRenderer.
void RegisterRenderComponents();

}  // namespace eng
