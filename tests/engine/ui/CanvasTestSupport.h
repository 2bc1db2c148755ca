#pragma once
// Shared by the canvas, layout, text and drawing tests: an engine with a
// chosen screen size, inline scene documents, and a software renderer on a
// surface whose pixels can be read back (origin bottom-left, like the screen).
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace hc::test {

/// An ARGB software canvas of w x h pixels with an eng::Renderer on it.
class SoftwareTarget {
 public:
  SoftwareTarget(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    renderer = std::make_unique<eng::Renderer>(sdl_);
  }
  ~SoftwareTarget() {
    renderer.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
  }
  /// RGBA bytes of the pixel at (x, y) counted from the bottom-left.
  SDL_Color At(int x, int y) const {
    int row = surface_->h - 1 - y;
    auto* p = static_cast<const Uint32*>(surface_->pixels) + row * (surface_->pitch / 4) + x;
    SDL_Color c;
    SDL_GetRGBA(*p, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  /// Pixels inside [x0, x1) x [y0, y1) that differ from `bg` by more than 40 in a channel.
  int CountInk(int x0, int y0, int x1, int y1, SDL_Color bg) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        SDL_Color c = At(x, y);
        if (std::abs(c.r - bg.r) > 40 || std::abs(c.g - bg.g) > 40 || std::abs(c.b - bg.b) > 40) ++n;
      }
    return n;
  }
  SDL_Surface* surface() const { return surface_; }
  std::unique_ptr<eng::Renderer> renderer;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
};

inline bool Near(SDL_Color c, int r, int g, int b, int tol = 3) {
  return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
}

class CanvasFixture : public EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    SetScreen(800, 600);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    eng::Screen::Set(1280, 720, 96);
  }
  void SetScreen(int w, int h) { eng::Screen::Set(w, h, 96); }

  /// Builds objects from scene-document nodes into the running scene and steps one frame.
  void Load(const std::string& objectsJson) {
    eng::LoadContext ctx;
    ctx.file = "inline.scene.json";
    std::vector<std::unique_ptr<eng::SceneObject>> roots;
    ASSERT_TRUE(eng::SceneLoader::BuildSceneText("{\"objects\": [" + objectsJson + "]}", ctx, roots));
    for (auto& e : ctx.errors) ADD_FAILURE() << e;
    engine->AddToScene(std::move(roots));
    Step();
    eng::Canvas::UpdateLayout();
  }
  /// An overlay canvas named "Canvas" holding `children` nodes.
  void LoadCanvas(const std::string& children, const std::string& canvasFields = "") {
    Load(R"({"name": "Canvas", "rect": {}, "components": [{"type": "Canvas")" +
         (canvasFields.empty() ? std::string() : ", " + canvasFields) + "}], \"children\": [" + children + "]}");
  }
  /// Object by path from an active root; inactive objects below it are found too.
  eng::SceneObject* Obj(const std::string& path) {
    size_t slash = path.find('/');
    eng::SceneObject* o = engine->Find(path.substr(0, slash));
    if (o && slash != std::string::npos) o = o->FindChild(path.substr(slash + 1));
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  eng::RectTransform* Rt(const std::string& path) { return Obj(path)->GetComponent<eng::RectTransform>(); }
  /// Names of the objects whose graphics are hit at `p`, topmost first.
  std::vector<std::string> Hits(eng::Vec2 p) {
    std::vector<std::string> out;
    for (eng::Graphic* g : eng::Canvas::RaycastAll(p)) out.push_back(g->gameObject()->name());
    return out;
  }
  std::vector<std::string> DrawOrder() {
    std::vector<std::string> out;
    for (eng::Graphic* g : eng::Canvas::DrawList()) out.push_back(g->gameObject()->name());
    return out;
  }
};

/// A node with a rect at (x, y) from the parent's centre, size w x h, and components.
inline std::string Node(const std::string& name, float x, float y, float w, float h, const std::string& components,
                        const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "rect": {"anchoredPosition": [)" + std::to_string(x) + ", " +
         std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + ", " + std::to_string(h) +
         R"(]}, "components": [)" + components + "]" + (extra.empty() ? "" : ", " + extra) + "}";
}

}  // namespace hc::test
