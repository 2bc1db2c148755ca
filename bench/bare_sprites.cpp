// Bare SDL yardstick for bench_render: draws the RenderBenchScene frame with
// nothing but SDL calls, one SDL_RenderGeometry per quad (or
// SDL_RenderCopyEx with --copyex), and prints the mean milliseconds per frame.
//   bare_sprites [--offscreen] [--copyex] [--frames N] [--data DIR] [--screenshot FILE]
// Default: software renderer on a 1280x720 surface, as the headless game draws.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "RenderBenchScene.h"

namespace {

// The path comes from where this source stood at compile time: ".../bench/bare_sprites.cpp" is cut
// at its last slash and becomes ".../bench/../data". The data must still lie there at run time, or
// be named with --data.
std::string DefaultDataDir() {
  std::string here = __FILE__;
  return here.substr(0, here.find_last_of('/')) + "/../data";
}

// Clamps before scaling, because converting an out-of-range float to Uint8 is undefined. Adding
// 0.5 rounds instead of truncating: 0.5 gives 127.5 + 0.5 = 128.
Uint8 B(float v) { return static_cast<Uint8>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f + 0.5f); }

// Turns the corners about the centre while y still points up, then flips y for SDL, whose origin
// is at the top. A 40x40 quad at (100, 100) turned by 90 degrees puts its bottom-left corner at
// (120, 80), which is (120, 640) on the screen.
void DrawGeometry(SDL_Renderer* r, SDL_Texture* t, const bench::Quad& q) {
  float c = std::cos(q.rotation * 3.14159265f / 180), s = std::sin(q.rotation * 3.14159265f / 180);
  const float lx[4] = {-q.w / 2, q.w / 2, q.w / 2, -q.w / 2}, ly[4] = {-q.h / 2, -q.h / 2, q.h / 2, q.h / 2};
  // The corners run bottom-left, bottom-right, top-right, top-left; v is 1 at the bottom because
  // SDL counts texture rows from the top.
  const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
  SDL_Vertex vert[4];
  for (int i = 0; i < 4; ++i) {
    float x = q.cx + lx[i] * c - ly[i] * s, y = q.cy + lx[i] * s + ly[i] * c;
    vert[i].position = {x, static_cast<float>(bench::kScreenH) - y};
    vert[i].color = {B(q.r), B(q.g), B(q.b), B(q.a)};
    vert[i].tex_coord = {u[i], v[i]};
  }
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, t, vert, 4, idx, 6);
}

// SDL wants the top-left corner of the unrotated rectangle with y down: cy 100 and h 40 give 720 -
// 100 - 20 = 600. Its positive angles turn clockwise, hence the minus sign, and a null centre
// means the middle of dst.
void DrawCopyEx(SDL_Renderer* r, SDL_Texture* t, const bench::Quad& q) {
  SDL_FRect dst{q.cx - q.w / 2, static_cast<float>(bench::kScreenH) - q.cy - q.h / 2, q.w, q.h};
  // These mods stay on the texture, which many quads share, so an untinted quad must set them too
  // or it would keep the previous tint.
  SDL_SetTextureColorMod(t, B(q.r), B(q.g), B(q.b));
  SDL_SetTextureAlphaMod(t, B(q.a));
  SDL_RenderCopyExF(r, t, nullptr, &dst, -q.rotation, nullptr, SDL_FLIP_NONE);
}

}  // namespace

int main(int argc, char** argv) {
  bool offscreen = false, copyex = false;
  int frames = 300;
  std::string data = DefaultDataDir();
  std::string shot;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--offscreen")) offscreen = true;
    else if (!std::strcmp(argv[i], "--copyex")) copyex = true;
    else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--data") && i + 1 < argc) data = argv[++i];
    else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) shot = argv[++i];
    else {
      std::fprintf(stderr, "usage: bare_sprites [--offscreen] [--copyex] [--frames N] [--data DIR] [--screenshot FILE]\n");
      return 2;
    }
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, offscreen ? "offscreen" : "dummy");
  // SDL reads this hint when a texture is created, so it has to be set before the sprites are
  // loaded.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* r = nullptr;
  if (offscreen) {
    window = SDL_CreateWindow("bare", 0, 0, bench::kScreenW, bench::kScreenH, 0);
    r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  } else {
    surface = SDL_CreateRGBSurfaceWithFormat(0, bench::kScreenW, bench::kScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
    r = SDL_CreateSoftwareRenderer(surface);
  }
  if (!r) {
    std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Texture*> textures;
  for (const std::string& name : bench::SpriteNames()) {
    std::string file = data + "/sprites/" + name + ".png";
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), IMG_GetError());
      return 1;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
    // Quad::texture is an index into SpriteNames(), so the textures must keep that order.
    textures.push_back(t);
  }
  bench::Scene scene = bench::MakeScene();
  auto frame = [&] {
    SDL_SetRenderDrawColor(r, 220, 240, 245, 255);
    SDL_RenderClear(r);
    // With blending and no depth test, list order decides what covers what: the UI must come
    // second.
    for (const auto* list : {&scene.sprites, &scene.ui})
      for (const bench::Quad& q : *list) {
        if (copyex) DrawCopyEx(r, textures[q.texture], q);
        else DrawGeometry(r, textures[q.texture], q);
      }
    SDL_RenderPresent(r);
  };
  // Ten untimed frames keep first-use costs out of the mean.
  for (int i = 0; i < 10; ++i) frame();
  Uint64 t0 = SDL_GetPerformanceCounter();
  std::clock_t c0 = std::clock();
  for (int i = 0; i < frames; ++i) frame();
  double ms = static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 /
              static_cast<double>(SDL_GetPerformanceFrequency()) / frames;
  double cpu = static_cast<double>(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC / frames;
  std::printf("bare_sprites %s %s: %.3f ms/frame wall, %.3f ms/frame cpu, over %d frames (%d quads)\n",
              offscreen ? "offscreen" : "software", copyex ? "RenderCopyEx" : "RenderGeometry", ms, cpu, frames,
              bench::kSprites + bench::kUiElements);
  if (!shot.empty()) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, bench::kScreenW, bench::kScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch);
    IMG_SavePNG(out, shot.c_str());
    SDL_FreeSurface(out);
  }
  // Textures belong to the renderer and go before it; the renderer goes before the surface or
  // window it draws to.
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  if (surface) SDL_FreeSurface(surface);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
