#pragma once
// SdlPlatform: SDL start-up, the window and the SDL_Renderer, and the event
// pump. Windowed runs get a hardware renderer; headless runs draw in
// software onto a surface with the same drawing code.
#include <SDL.h>

#include <string>
#include <vector>

namespace eng {

struct PlatformConfig {
  bool headless = false;
  int width = 1280;
  int height = 720;
  std::string title = "Hand Clinic";
  bool vsync = true;
};

class SdlPlatform {
 public:
  SdlPlatform() = default;
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  /// False with a message in `error` when video cannot start.
  bool Init(const PlatformConfig& config, std::string& error);
  void Shutdown();

  /// Reads this frame's SDL events; a quit or window close requests quitting.
  void PumpEvents();
  const std::vector<SDL_Event>& events() const { return events_; }
  void Present();

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  SDL_Surface* surface() const { return surface_; }
  bool headless() const { return config_.headless; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// Seconds since Init, from the performance counter.
  double Now() const;
  /// Saves what was last drawn as a PNG; false with a log line on failure.
  bool SaveScreenshot(const std::string& file) const;
  /// True after at least one frame was drawn.
  bool presentedOnce() const { return presented_; }

 private:
  PlatformConfig config_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::vector<SDL_Event> events_;
  int width_ = 0, height_ = 0;
  Uint64 start_ = 0;
  bool sdlStarted_ = false;
  bool presented_ = false;
};

}  // namespace eng
