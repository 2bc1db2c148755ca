// The render system: layout at frame end, then one frame of drawing:
// clear, sprite renderers (or the perspective world pass) through the main
// camera, canvases by sorting.

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/data/Reflect.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDetail.h"
#include "engine/ui/UiDraw.h"

namespace eng {

namespace {

Camera* DrawingCamera() {
  if (Camera* c = Camera::main()) return c;
  auto all = Camera::allCameras();
  return all.empty() ? nullptr : all.front();
}

void DrawSprites(Renderer& r, const Camera* cam) {
  const auto& all = SpriteRenderer::All();
  if (all.empty() || !cam) return;
  struct Item {
    SpriteRenderer* sr;
    Sprite* sprite;
    float z;
  };
  std::vector<Item> items;
  items.reserve(all.size());
  for (SpriteRenderer* sr : all) {
    Sprite* s = sr->sprite.get();
    if (!s || sr->color.a <= 0) continue;
    items.push_back({sr, s, sr->gameObject()->localToWorld().Translation().z});
  }
  // Sorting order first; then farther from the camera (larger z) first.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.sr->sortingOrder != b.sr->sortingOrder) return a.sr->sortingOrder < b.sr->sortingOrder;
    if (a.z != b.z) return a.z > b.z;
    return a.sr->enableOrder() < b.sr->enableOrder();
  });

  const SceneObject* co = cam->gameObject();
  Mat4 view = Mat4::TRS(co->position(), co->rotation(), {1, 1, 1}).Inverse();
  float upp = cam->unitsPerPixel();
  float inv = upp > 0 ? 1.0f / upp : 0;
  float hw = static_cast<float>(cam->pixelWidth()) / 2, hh = static_cast<float>(cam->pixelHeight()) / 2;
  for (const Item& it : items) {
    const Sprite& s = *it.sprite;
    float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100;
    float w = s.rect.width / ppu, h = s.rect.height / ppu;
    Rect local{-s.pivot.x * w, -s.pivot.y * h, w, h};
    Affine2 m;
    if (cam->orthographic) {
      Mat4 vm = view * it.sr->gameObject()->localToWorld();
      m = {vm.m[0][0] * inv, vm.m[0][1] * inv, vm.m[1][0] * inv, vm.m[1][1] * inv, vm.m[3][0] * inv + hw,
           vm.m[3][1] * inv + hh};
    } else {
      m = detail::LocalToScreen(it.sr->gameObject(), cam);
    }
    // Flips mirror the geometry around the pivot; mirrored texture coordinates
    // are mishandled by the software renderer's rectangle shortcut.
    if (it.sr->flipX || it.sr->flipY) m = m * eng::Affine2::Scale({it.sr->flipX ? -1.0f : 1.0f, it.sr->flipY ? -1.0f : 1.0f});
    r.DrawQuad(s.texture.get(), m, local, s.uv(), it.sr->color);
  }
  r.Flush();
}

/// Pictures this frame shows that are still encoded (a new scene's, the
/// first frame's) are decoded side by side before drawing, not one by one
/// as the draw reaches them.
void DecodeShownPictures(const std::vector<detail::UiBatch>& batches) {
  std::vector<Texture*> pending;
  auto add = [&](Sprite* s) {
    if (s && s->texture && s->texture->pending()) pending.push_back(s->texture.get());
  };
  for (const detail::UiBatch& b : batches)
    for (const detail::UiItem& it : b.items)
      if (auto* img = ComponentCast<Image>(it.graphic); img && it.visible) add(img->GetSprite());
  for (SpriteRenderer* sr : SpriteRenderer::All()) add(sr->sprite.get());
  Texture::DecodePending(std::move(pending));
}

class RenderSystem : public EngineSystem {
 public:
  RenderSystem(Engine& e, SdlPlatform& p) : engine_(e), platform_(p), renderer_(p.renderer()) {
    renderer_.SetSmoothScaling(true);  // sprites drawn at other sizes stay smooth
    Renderer::SetCurrent(&renderer_);
  }
  ~RenderSystem() override {
    if (Renderer::Current() == &renderer_) Renderer::SetCurrent(nullptr);
  }
  // Layout is brought up to date every frame, drawn or not: game code reads
  // UI positions. It runs only when something it reads changed.
  void OnFrameEnd() override { Canvas::FrameEndLayout(); }
  // Headless runs draw only when a picture is wanted (drawThisFrame).
  void OnDraw() override {
    if (!engine_.drawThisFrame) return;
    const ViewRect& v = platform_.view();
    renderer_.SetViewport(v.x, v.y, v.w, v.h);  // the game's screen; the bands get the clear colour
    RenderFrame(renderer_);
  }

 private:
  Engine& engine_;
  SdlPlatform& platform_;
  Renderer renderer_;
};

PerspectiveWorldPass g_perspectivePass = nullptr;

}  // namespace

void SetPerspectiveWorldPass(PerspectiveWorldPass pass) { g_perspectivePass = pass; }

void RenderFrame(Renderer& r) {
  Canvas::EnsureLayout();
  std::vector<detail::UiBatch> batches = detail::BuildBatches();
  DecodeShownPictures(batches);
  r.BeginFrame();
  Camera* cam = DrawingCamera();
  r.Clear(cam ? cam->backgroundColor : Color{0, 0, 0, 1});
  if (cam && !cam->orthographic && g_perspectivePass) g_perspectivePass(r, *cam);
  else DrawSprites(r, cam);
  if (cam) DrawWorldParticles(r, *cam);
  detail::DrawBatches(r, batches);
  r.Flush();
}

void InstallRenderSystem(Engine& engine, SdlPlatform& platform) { engine.AddSystem<RenderSystem>(engine, platform); }

void RegisterRenderComponents() {
  RegisterComponent<Camera>("Camera");
  RegisterComponent<SpriteRenderer>("SpriteRenderer");
}

}  // namespace eng
