/*
 * Starts SDL, keeps the game's view in step with the drawing surface, and saves what was drawn as
 * a picture. Init creates a software renderer on a surface or a window with its renderer, then
 * calls SetOutputSize, which derives the view and hands its size to Screen. PumpEvents takes the
 * same route when the window changes size. Shutdown releases whatever Init managed to create, so
 * it also serves after a failed start.
 */
#include "engine/platform/SdlPlatform.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/MediaLibraries.h"

namespace eng {

// With minAspect 1.25, a 1000 x 1000 surface gives a view 800 high at y = 100. With maxAspect 2, a
// 1000 x 400 surface gives one 800 wide at x = 100.
ViewRect FitView(int w, int h, float minAspect, float maxAspect) {
  // Sizes below 1 are raised so that the aspect division is defined.
  w = std::max(w, 1);
  h = std::max(h, 1);
  ViewRect v{0, 0, w, h};
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  if (minAspect > 0 && aspect < minAspect) {
    v.h = std::clamp(static_cast<int>(std::lround(static_cast<float>(w) / minAspect)), 1, h);  // bands above and below
  } else if (maxAspect > 0 && aspect > maxAspect) {
    v.w = std::clamp(static_cast<int>(std::lround(static_cast<float>(h) * maxAspect)), 1, w);  // bands left and right
  }
  // Integer halves: when the spare pixels are odd in number, the extra one falls to the right or
  // bottom band.
  v.x = (w - v.w) / 2;
  v.y = (h - v.h) / 2;
  return v;
}

SdlPlatform::~SdlPlatform() { Shutdown(); }

void SdlPlatform::SetOutputSize(int w, int h) {
  outW_ = std::max(w, 1);
  outH_ = std::max(h, 1);
  // Reads the limits from config_ and then reports with dpi_, so Init sets both before its first
  // call here.
  view_ = FitView(outW_, outH_, config_.minAspect, config_.maxAspect);
  Screen::Set(view_.w, view_.h, dpi_);
}

bool SdlPlatform::Init(const PlatformConfig& config, std::string& error) {
  config_ = config;
  if (config.headless) {
    // The hint has to be set before SDL_Init, which is where the video driver is chosen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = std::string("video cannot start: ") + SDL_GetError();
    return false;
  }
  // Set as soon as SDL is up, so Shutdown also quits it when a later step of Init fails.
  sdlStarted_ = true;
  start_ = SDL_GetPerformanceCounter();
  int w = config.width, h = config.height;
  if (config.headless) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
      error = std::string("cannot create the drawing surface: ") + SDL_GetError();
      return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  } else {
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               (config.resizable ? SDL_WINDOW_RESIZABLE : 0) | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    // Without an accelerated renderer the window falls back to software drawing, and vsync is not
    // asked for.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    // On a high-DPI display the output has more pixels than the window has units: 1280 x 720 at
    // double scale is 2560 x 1440.
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  }
  if (!renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  float ddpi = 0;
  if (!config.headless && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0) ddpi = 0;
  // Headless runs and displays that report no density use 96.
  dpi_ = ddpi > 0 ? ddpi : 96.0f;
  SetOutputSize(w, h);
  Application::SetHeadless(config.headless);
  return true;
}

void SdlPlatform::Shutdown() {
  // The renderer goes first because it draws into the surface or window freed after it. Clearing
  // each pointer makes a second call, such as the destructor's, harmless.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  sdlStarted_ = false;
}

void SdlPlatform::PumpEvents() {
  // The list holds one pump's events only, so references into events() do not survive the next
  // call.
  events_.clear();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT) Application::Quit();
    // Resized, maximised or restored: the game's screen follows before the frame runs.
    if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_) {
      int w = 0, h = 0;
      // The size is asked of the renderer because the event carries window units, which differ
      // from pixels on high-DPI displays.
      if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) SetOutputSize(w, h);
    }
    events_.push_back(ev);
  }
}

void SdlPlatform::Present() {
  if (!renderer_) return;
  SDL_RenderPresent(renderer_);
  presented_ = true;
}

double SdlPlatform::Now() const {
  // Subtracting as integers before converting keeps the precision that a large counter value would
  // lose as a double.
  return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool SaveRendererPicture(SDL_Renderer* renderer, const std::string& file, std::string& error) {
  int w = 0, h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    error = std::string("the screen has no size: ") + SDL_GetError();
    return false;
  }
  const ImageFunctions* codecs = ImageCodecs();
  // Checked before anything is allocated or changed, so this return has nothing to undo.
  if (!codecs) {
    error = "no PNG codec";
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    error = SDL_GetError();
    return false;
  }
  // The whole surface, bands too: reading goes through the viewport, which the next frame sets again.
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer, &viewport);
  SDL_RenderSetViewport(renderer, nullptr);
  // Written beside the file and moved into place: `file` is the whole new picture or untouched.
  // The part's name is this process's own, so two games writing one file never move each other's.
  const std::string part = file + "." + std::to_string(::getpid()) + ".part";
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (ok) {
    // A screen is opaque: blending rounds the alpha of an offscreen surface below 255 here and
    // there, and a window reads back 255; either way the picture is what the player sees.
    for (int y = 0; y < shot->h; ++y) {
      // Rows are stepped by pitch in bytes, since a row may be padded beyond four bytes per pixel.
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
      // Alpha is the top byte in ARGB8888, so 0x80123456 becomes 0xFF123456.
      for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
    }
    ok = codecs->IMG_SavePNG(shot, part.c_str()) == 0;
  }
  // Taken before the clean-up calls, which could replace SDL's error text.
  if (!ok) error = SDL_GetError();
  SDL_RenderSetViewport(renderer, &viewport);
  SDL_FreeSurface(shot);
  std::error_code ec;
  if (ok) {
    std::filesystem::rename(part, file, ec);
    if (ec) {
      ok = false;
      error = "cannot move the picture into place: " + ec.message();
    }
  }
  // A failed save leaves no part file; the outcome of the removal is ignored because the part may
  // never have been created.
  if (!ok) std::filesystem::remove(part, ec);
  return ok;
}

bool SdlPlatform::SaveScreenshot(const std::string& file) const {
  if (!renderer_) return false;
  std::string error;
  if (SaveRendererPicture(renderer_, file, error)) return true;
  Log::Error("screenshot to ", file, " failed: ", error);
  return false;
}

}  // namespace eng
