// One engine frame of the RenderBenchScene (2000 sprites + 200 UI images):
// Engine::Step with drawing (layout, sort, draw list, batches) and a present,
// on the headless software renderer and, when the machine has it, on the
// offscreen OpenGL renderer. Compare with bare_sprites, which draws the same
// quads with plain SDL calls.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "RenderBenchScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

// Rebuilds the pixel quads of MakeScene as engine objects. Sprites go into a world of 100 pixels
// per unit centred on the camera, UI images onto a canvas in pixels; both must land where
// bare_sprites draws them, or the two timings no longer compare.
void BuildScene(eng::Engine& engine) {
  bench::Scene scene = bench::MakeScene();
  auto* camObj = engine.CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<eng::Camera>();
  // Half the view height in units: 720 / 2 / 100 = 3.6, so 7.2 units cover the 720 rows.
  cam->orthographicSize = bench::kScreenH / 2 / 100.0f;  // 100 pixels per unit
  cam->backgroundColor = {220 / 255.0f, 240 / 255.0f, 245 / 255.0f, 1};
  std::vector<std::shared_ptr<eng::Sprite>> sprites;
  // Same order as SpriteNames(), because Quad::texture indexes this list.
  for (const std::string& name : bench::SpriteNames()) sprites.push_back(eng::Resources::Load<eng::Sprite>(name));
  for (const bench::Quad& q : scene.sprites) {
    auto* o = engine.CreateObject("Sprite");
    const auto& s = sprites[q.texture];
    // Moves the origin from the bottom-left corner to the screen centre, then converts to units:
    // cx 0 becomes (0 - 640) / 100 = -6.4.
    o->SetPosition({(q.cx - bench::kScreenW / 2.0f) / 100, (q.cy - bench::kScreenH / 2.0f) / 100, 0});
    o->SetLocalEulerAngles({0, 0, q.rotation});
    // The scale is the wanted size over the sprite's own: a width of 50 for a sprite whose width()
    // is 100 gives 0.5.
    o->SetLocalScale({q.w / s->width(), q.h / s->height(), 1});
    auto* sr = o->AddComponent<eng::SpriteRenderer>();
    sr->sprite = eng::AssetRef<eng::Sprite>(s);
    sr->color = {q.r, q.g, q.b, q.a};
  }
  auto* canvasObj = engine.CreateObject("Canvas");
  canvasObj->AddComponent<eng::RectTransform>();
  canvasObj->AddComponent<eng::Canvas>();
  for (const bench::Quad& q : scene.ui) {
    auto* o = engine.CreateObject("Element", canvasObj);
    auto* rt = o->AddComponent<eng::RectTransform>();
    rt->SetSizeDelta({q.w, q.h});
    // Only the origin shifts here, with no division by 100: the first element at (40, 40) goes to
    // (-600, -320) from the centre.
    rt->SetAnchoredPosition({q.cx - bench::kScreenW / 2.0f, q.cy - bench::kScreenH / 2.0f});
    auto* img = o->AddComponent<eng::Image>();
    img->SetSprite(sprites[q.texture]);
    img->color = {q.r, q.g, q.b, q.a};
  }
}

void BM_EngineFrame(benchmark::State& state) {
  bool offscreen = state.range(0) == 1;
  eng::Log::SetQuiet(true);
  // The driver hint must be set before Init starts SDL's video.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, offscreen ? "offscreen" : "dummy");
  eng::SdlPlatform platform;
  eng::PlatformConfig pc;
  pc.headless = !offscreen;
  pc.width = bench::kScreenW;
  pc.height = bench::kScreenH;
  // With vsync on, Present could wait for the display and the benchmark would measure that wait.
  pc.vsync = false;
  std::string error;
  if (!platform.Init(pc, error)) {
    state.SkipWithError(("no renderer: " + error).c_str());
    return;
  }
  {
    // The inner scope destroys the engine, and the objects that refer to sprites, before the cache
    // is cleared and the platform shut down below.
    eng::Engine engine;
    eng::InstallRenderSystem(engine, platform);
    engine.drawThisFrame = true;
    BuildScene(engine);
    // Ten untimed frames, as many as bare_sprites runs, so that first-frame work stays out of both
    // figures.
    for (int i = 0; i < 10; ++i) {
      engine.Step(1.0 / 60);
      platform.Present();
    }
    for (auto _ : state) {
      engine.Step(1.0 / 60);
      platform.Present();
    }
    state.SetLabel(offscreen ? "offscreen" : "software");
    // HC_BENCH_SCREENSHOT=prefix saves the last frame, to compare with bare_sprites --screenshot.
    if (const char* prefix = std::getenv("HC_BENCH_SCREENSHOT"))
      platform.SaveScreenshot(std::string(prefix) + (offscreen ? "_offscreen.png" : "_software.png"));
  }
  eng::Resources::ClearCache();
  platform.Shutdown();
}
// Arg 0 selects the software renderer, Arg 1 the offscreen one; a failed Init skips that variant
// alone.
BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
