#pragma once
// SdlPlatform: SDL start-up, the window and the SDL_Renderer, and the event
// pump. Windowed runs get a hardware renderer; headless runs draw in
// software onto a surface with the same drawing code.
//
// The game's screen (Screen::width/height) is the window, or, when the
// window's shape is outside the configured range, the largest centred part
// of it within the range; the rest (the bands) shows the clear colour. A
// resized or maximised window changes it while the frame's events are read,
// before anything of the frame runs.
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
  /// The narrowest and widest screen shapes (width / height) the game is drawn
  /// for; 0 = no limit.
  float minAspect = 0;
  float maxAspect = 0;
  bool resizable = true;  // off where the size must stay what it started as (recordings)
};

/// A rectangle of the drawing surface in pixels, origin top-left (as SDL).
struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ViewRect&) const = default;
};

/// The largest centred part of a `w` x `h` surface whose shape is within
/// [minAspect, maxAspect] (a limit of 0 is no limit).
ViewRect FitView(int w, int h, float minAspect, float maxAspect);

/// Saves what `renderer` last drew as a PNG at `file`, written beside it and
/// moved into place; false with the reason in `error`.
bool SaveRendererPicture(SDL_Renderer* renderer, const std::string& file, std::string& error);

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
  /// The game's screen in pixels (the view's size).
  int width() const { return view_.w; }
  int height() const { return view_.h; }
  /// Where the game's screen is on the drawing surface.
  const ViewRect& view() const { return view_; }
  /// The whole drawing surface in pixels (the window's, or the headless surface's).
  int outputWidth() const { return outW_; }
  int outputHeight() const { return outH_; }
  /// Takes a new drawing-surface size: the view and Screen follow.
  void SetOutputSize(int w, int h);
  /// Seconds since Init, from the performance counter.
  double Now() const;
  /// Saves what was last drawn, bands included, as a PNG; false with a log line on failure.
  bool SaveScreenshot(const std::string& file) const;
  /// True after at least one frame was drawn.
  bool presentedOnce() const { return presented_; }

 private:
  PlatformConfig config_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::vector<SDL_Event> events_;
  int outW_ = 0, outH_ = 0;
  ViewRect view_;
  float dpi_ = 96;
  Uint64 start_ = 0;
  bool sdlStarted_ = false;
  bool presented_ = false;
};

}  // namespace eng
