#pragma once
// SdlInputSource: reads the platform's SDL events of this frame. Finger ids
// become small numbers (0, 1, ... reused after release), window coordinates
// become pixels with origin bottom-left, and SDL's own touch<->mouse
// translations are dropped so a touch is never counted twice. Positions are
// on the game's screen, which may be a centred part of the window
// (SdlPlatform::view); a touch on the bands lies outside it.
#include <SDL.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/input/InputSource.h"

namespace eng {

class SdlPlatform;

class SdlInputSource : public InputSource {
 public:
  /// Without a platform (or a window) positions use Screen::width/height.
  explicit SdlInputSource(SdlPlatform* platform);
  void Poll(std::vector<InputEvent>& out) override;
  bool touchSupported() const override;
  bool mousePresent() const override;
  /// Appends the input events one SDL event stands for.
  void Translate(const SDL_Event& ev, std::vector<InputEvent>& out);

 private:
  Vec2 FromWindow(float x, float y) const;      // window points, top-left origin
  Vec2 FromNormalized(float x, float y) const;  // 0..1 over the window, top-left origin
  /// Drawing-surface size in pixels.
  void PixelSize(float& w, float& h) const;
  /// Surface pixels (top-left origin) -> the game's screen (bottom-left origin).
  Vec2 ToScreen(float px, float py) const;
  int FingerIndex(SDL_TouchID touch, SDL_FingerID finger, bool create);

  SdlPlatform* platform_;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
};

}  // namespace eng
