// The drawing backend, cameras and sprite renderers.
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "../ui/CanvasTestSupport.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace hc::test {
namespace {

using eng::Color;
using eng::Rect;
using eng::Vec2;
using eng::Vec3;

TEST(RendererTest, QuadsUseBottomLeftPixelsClipAndClampColours) {
  SoftwareTarget t(100, 80);
  eng::Renderer& r = *t.renderer;
  r.BeginFrame();
  r.Clear({0, 0, 0, 1});
  r.FillRect({10, 10, 20, 10}, {2, 0, -1, 5});  // clamps to opaque red
  Rect clip{50, 0, 10, 80};
  r.SetClip(&clip);
  r.FillRect({40, 40, 40, 10}, {0, 0, 1, 1});
  r.SetClip(nullptr);
  r.FillRect({0, 70, 100, 10}, {1, 1, 1, 0.5f});
  r.Flush();
  EXPECT_TRUE(Near(t.At(15, 12), 255, 0, 0));
  EXPECT_TRUE(Near(t.At(15, 22), 0, 0, 0));        // above the 10-pixel-high rect
  EXPECT_TRUE(Near(t.At(55, 45), 0, 0, 255));
  EXPECT_TRUE(Near(t.At(45, 45), 0, 0, 0));        // clipped away
  EXPECT_TRUE(Near(t.At(50, 75), 128, 128, 128));  // half alpha over black
  EXPECT_GE(r.drawCalls(), 1);
}

TEST(RendererTest, ConsecutiveQuadsOfOneTextureShareADrawCall) {
  SoftwareTarget t(64, 64);
  auto a = eng::Sprite::Solid(4, 4, {1, 0, 0, 1});
  auto b = eng::Sprite::Solid(4, 4, {0, 1, 0, 1});
  eng::Renderer& r = *t.renderer;
  EXPECT_FALSE(r.geometryBatching());  // the software renderer copies rectangles by default
  r.SetGeometryBatching(true);         // small textures are safe on its triangle path
  r.BeginFrame();
  eng::Affine2 m;
  for (int i = 0; i < 10; ++i) r.DrawQuad(a->texture.get(), m, {float(i), 0, 1, 1}, {0, 0, 1, 1}, Color::White());
  r.DrawQuad(b->texture.get(), m, {0, 10, 4, 4}, {0, 0, 1, 1}, Color::White());
  r.DrawQuad(a->texture.get(), m, {0, 20, 4, 4}, {0, 0, 1, 1}, Color::White());
  r.Flush();
  EXPECT_EQ(r.quads(), 12);
  EXPECT_EQ(r.drawCalls(), 3);
  EXPECT_TRUE(Near(t.At(1, 21), 255, 0, 0));
  EXPECT_TRUE(Near(t.At(1, 11), 0, 255, 0));
}

TEST(RendererTest, AffineInverseUndoesTheMapAndRefusesDegenerateOnes) {
  eng::Affine2 m{0, 2, -3, 0, 5, 7};  // rotate a quarter turn and scale
  eng::Affine2 inv;
  ASSERT_TRUE(m.Inverse(inv));
  Vec2 p = inv.Apply(m.Apply({1.5f, -4}));
  EXPECT_NEAR(p.x, 1.5f, 1e-5f);
  EXPECT_NEAR(p.y, -4, 1e-5f);
  EXPECT_FALSE((eng::Affine2{1, 2, 2, 4, 0, 0}.Inverse(inv)));
}

/// 1280 x 720 picture whose red channel rises with x and green with y.
std::shared_ptr<eng::Sprite> Gradient() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x)
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, x * 255 / 1279, y * 255 / 719, 0, 255);
  return eng::Sprite::FromSurface(s);
}

/// Largest error of the red channel against the x position over a drawn area.
int RedError(SoftwareTarget& t, float x0, float w, int y0, int y1) {
  int worst = 0;
  for (int y = y0; y < y1; y += 23)
    for (int x = static_cast<int>(x0) + 3; x < static_cast<int>(x0 + w) - 3; x += 17) {
      int want = static_cast<int>((x + 0.5f - x0) / w * 255);
      worst = std::max(worst, std::abs(t.At(x, y).r - want));
    }
  return worst;
}

TEST(RendererTest, LargeTexturesOnLargeQuadsMapCorrectlyInSoftware) {
  // SDL 2.26's software triangle blitter garbles (or crashes on) this case;
  // the renderer must copy the rectangle or cut the triangles instead.
  SoftwareTarget t(1280, 720);
  auto g = Gradient();
  eng::Renderer& r = *t.renderer;
  for (float scale : {1.0f, 0.7f}) {
    SCOPED_TRACE(scale);
    r.BeginFrame();
    r.Clear({0, 0, 0, 1});
    eng::Affine2 m{scale, 0, 0, scale, 640, 360};
    r.DrawQuad(g->texture.get(), m, {-640, -360, 1280, 720}, g->uv(), Color::White());
    r.Flush();
    float w = 1280 * scale;
    EXPECT_LE(RedError(t, 640 - w / 2, w, 360 - static_cast<int>(300 * scale), 360 + static_cast<int>(300 * scale)), 6);

    // The same picture as two raw triangles (as radial fills send them).
    r.Clear({0, 0, 0, 1});
    float x0 = 640 - w / 2, x1 = 640 + w / 2, y0 = 360 - 360 * scale, y1 = 360 + 360 * scale;
    eng::Vertex2 v[4] = {{{x0, y0}, {0, 1}, Color::White()}, {{x1, y0}, {1, 1}, Color::White()},
                         {{x1, y1}, {1, 0}, Color::White()}, {{x0, y1}, {0, 0}, Color::White()}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    r.DrawTriangles(g->texture.get(), v, 4, idx, 6);
    r.Flush();
    EXPECT_LE(RedError(t, x0, w, static_cast<int>(y0) + 5, static_cast<int>(y1) - 5), 6);
  }
}

TEST(RendererTest, RotatedAndMirroredRectanglesCopyTheRightWayRound) {
  SoftwareTarget t(100, 100);
  eng::Renderer& r = *t.renderer;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  px[0] = SDL_MapRGBA(s->format, 255, 0, 0, 255);    // top-left red
  px[1] = SDL_MapRGBA(s->format, 0, 255, 0, 255);    // top-right green
  px[2] = SDL_MapRGBA(s->format, 0, 0, 255, 255);    // bottom-left blue
  px[3] = SDL_MapRGBA(s->format, 255, 255, 0, 255);  // bottom-right yellow
  auto sp = eng::Sprite::FromSurface(s);
  struct Case {
    const char* what;
    eng::Affine2 m;
    SDL_Color topLeft;  // colour seen in the quad's upper-left quarter on screen
  };
  const Case cases[] = {
      {"plain", {1, 0, 0, 1, 50, 50}, {255, 0, 0, 255}},
      {"mirrored x", {-1, 0, 0, 1, 50, 50}, {0, 255, 0, 255}},
      {"mirrored y", {1, 0, 0, -1, 50, 50}, {0, 0, 255, 255}},
      {"quarter turn left", {0, 1, -1, 0, 50, 50}, {0, 255, 0, 255}},
      {"half turn", {-1, 0, 0, -1, 50, 50}, {255, 255, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    r.BeginFrame();
    r.Clear({0, 0, 0, 1});
    r.DrawQuad(sp->texture.get(), c.m, {-40, -40, 80, 80}, sp->uv(), Color::White());
    r.Flush();
    SDL_Color got = t.At(30, 70);
    EXPECT_TRUE(Near(got, c.topLeft.r, c.topLeft.g, c.topLeft.b, 60))
        << int(got.r) << "," << int(got.g) << "," << int(got.b);
  }
}

// Two texels, yellow then cyan, stretched over a 100-pixel row.
void DrawStretchedPair(SoftwareTarget& t) {
  SDL_Surface* pair = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  static_cast<Uint32*>(pair->pixels)[0] = SDL_MapRGBA(pair->format, 255, 255, 0, 255);
  static_cast<Uint32*>(pair->pixels)[1] = SDL_MapRGBA(pair->format, 0, 255, 255, 255);
  auto tex = eng::Texture::FromSurface(pair);
  eng::Renderer& r = *t.renderer;
  r.BeginFrame();
  r.Clear({0, 0, 0, 1});
  r.DrawQuad(tex.get(), eng::Affine2{}, {0, 0, 100, 10}, {0, 0, 1, 1}, Color::White());
  r.Flush();
}

TEST(RendererTest, SmoothScalingBelongsToTheGameRendererAndLeavesOtherRenderersCrisp) {
  {
    // The game's renderer smooths; installing it must not change any other renderer.
    eng::SdlPlatform platform;
    eng::PlatformConfig pc;
    pc.headless = true;
    pc.width = 64;
    pc.height = 64;
    std::string error;
    ASSERT_TRUE(platform.Init(pc, error)) << error;
    eng::Engine engine;
    eng::InstallRenderSystem(engine, platform);
    ASSERT_NE(eng::Renderer::Current(), nullptr);
    EXPECT_TRUE(eng::Renderer::Current()->smoothScaling());
  }
  eng::Screen::Set(1280, 720, 96);
  SoftwareTarget crisp(100, 10);
  DrawStretchedPair(crisp);
  EXPECT_TRUE(Near(crisp.At(48, 5), 255, 255, 0));
  EXPECT_TRUE(Near(crisp.At(52, 5), 0, 255, 255));

  SoftwareTarget smooth(100, 10);
  smooth.renderer->SetSmoothScaling(true);
  DrawStretchedPair(smooth);
  SDL_Color mid = smooth.At(50, 5);
  EXPECT_GT(mid.r, 40);  // a blend of both texels
  EXPECT_GT(mid.b, 40);
}

class CameraTest : public CanvasFixture {};

TEST_F(CameraTest, ScreenAndWorldRoundTripForBothProjections) {
  auto* o = Make("Cam");
  o->SetPosition({2, 1, -10});
  auto* cam = o->AddComponent<eng::Camera>();
  cam->orthographicSize = 3;  // 600 px tall: 100 px per unit
  struct Case {
    bool ortho;
    Vec3 screen;
  };
  const Case cases[] = {{true, {400, 300, 10}}, {true, {0, 600, 100}}, {true, {123, 45, 70}},
                        {false, {400, 300, 10}}, {false, {700, 50, 25}}};
  for (const Case& c : cases) {
    cam->orthographic = c.ortho;
    Vec3 w = cam->ScreenToWorldPoint(c.screen);
    Vec3 back = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    EXPECT_NEAR(back.z, c.screen.z, 1e-3f);
  }
  cam->orthographic = true;
  Vec3 w = cam->ScreenToWorldPoint({500, 300, 100});
  EXPECT_NEAR(w.x, 3, 1e-4f);
  EXPECT_NEAR(w.y, 1, 1e-4f);
  EXPECT_NEAR(w.z, 90, 1e-4f);
  // A turned camera turns the mapping with it.
  o->SetEulerAngles({0, 0, 90});
  Vec3 up = cam->ScreenToWorldPoint({500, 300, 0});
  EXPECT_NEAR(up.x, 2, 1e-4f);
  EXPECT_NEAR(up.y, 2, 1e-4f);
  EXPECT_EQ(eng::Camera::main(), nullptr);
  o->SetTag("MainCamera");
  EXPECT_EQ(eng::Camera::main(), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(eng::Camera::main(), nullptr);
}

TEST_F(CameraTest, SpriteRenderersDrawThroughTheMainCameraBySortingOrderThenDepth) {
  SetScreen(200, 200);
  SoftwareTarget t(200, 200);
  Load(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
           "components": [{"type": "Camera", "orthographicSize": 1, "backgroundColor": "#102030"}]},
          {"name": "Red", "position": [0, 0, 0], "components": [{"type": "SpriteRenderer", "sortingOrder": 1}]},
          {"name": "Green", "position": [0.2, 0, 5], "components": [{"type": "SpriteRenderer", "sortingOrder": 1}]},
          {"name": "Blue", "position": [-0.2, 0, -5], "components": [{"type": "SpriteRenderer", "sortingOrder": 0}]},
          {"name": "Flip", "position": [-0.7, 0.7, 0], "scale": [0.5, 0.5, 1], "components": [{"type": "SpriteRenderer", "flipX": true}]})");
  // 50 x 50 pixel sprites at 100 pixels per unit: half a unit, i.e. 50 screen pixels here.
  auto setSprite = [&](const char* name, Color c) {
    auto s = eng::Sprite::Solid(50, 50, c);
    Obj(name)->GetComponent<eng::SpriteRenderer>()->sprite = eng::AssetRef<eng::Sprite>(s);
  };
  setSprite("Red", {1, 0, 0, 1});
  setSprite("Green", {0, 1, 0, 1});
  setSprite("Blue", {0, 0, 1, 1});
  SDL_Surface* split = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  static_cast<Uint32*>(split->pixels)[0] = SDL_MapRGBA(split->format, 255, 255, 0, 255);
  static_cast<Uint32*>(split->pixels)[1] = SDL_MapRGBA(split->format, 0, 255, 255, 255);
  auto splitSprite = eng::Sprite::FromSurface(split);
  splitSprite->pixelsPerUnit = 2.0f / 0.5f;  // 2 pixels make half a unit
  Obj("Flip")->GetComponent<eng::SpriteRenderer>()->sprite = eng::AssetRef<eng::Sprite>(splitSprite);
  eng::RenderFrame(*t.renderer);

  EXPECT_TRUE(Near(t.At(5, 5), 0x10, 0x20, 0x30));
  // Blue has the lower order so it is under both; Green is farther (z 5) so Red covers it.
  EXPECT_TRUE(Near(t.At(100, 100), 255, 0, 0));
  EXPECT_TRUE(Near(t.At(100 + 40, 100), 0, 255, 0));
  EXPECT_TRUE(Near(t.At(100 - 40, 100), 0, 0, 255));
  // Flipped on x: the right-hand colour shows on the left. Centre (30, 170), 25 px wide.
  EXPECT_TRUE(Near(t.At(30 - 6, 170), 0, 255, 255));
  EXPECT_TRUE(Near(t.At(30 + 6, 170), 255, 255, 0));
}

}  // namespace
}  // namespace hc::test
