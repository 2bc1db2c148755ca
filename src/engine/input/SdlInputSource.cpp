/*
 * Turns SDL events into the engine's input events, keeping their order. Poll feeds each platform
 * event to Translate, which drops those that have no meaning here and appends the rest. Positions
 * go through FromNormalized or FromWindow to surface pixels, then through ToScreen, which flips y
 * and removes the view's offset. Finger numbers live in fingers_ from the down event until the up
 * event or loss of focus.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/SdlPlatform.h"

namespace eng {

SdlInputSource::SdlInputSource(SdlPlatform* platform) : platform_(platform) {}

void SdlInputSource::Poll(std::vector<InputEvent>& out) {
  if (!platform_) return;
  for (const SDL_Event& ev : platform_->events()) Translate(ev, out);
}

bool SdlInputSource::touchSupported() const { return SDL_GetNumTouchDevices() > 0; }

bool SdlInputSource::mousePresent() const { return Application::platform() != RuntimePlatform::Android; }

void SdlInputSource::PixelSize(float& w, float& h) const {
  if (platform_ && platform_->outputWidth() > 0 && platform_->outputHeight() > 0) {
    w = static_cast<float>(platform_->outputWidth());
    h = static_cast<float>(platform_->outputHeight());
  } else {
    w = static_cast<float>(Screen::width());
    h = static_cast<float>(Screen::height());
  }
}

Vec2 SdlInputSource::ToScreen(float px, float py) const {
  float w, h;
  PixelSize(w, h);
  if (!platform_ || platform_->outputWidth() <= 0) return {px, h - py};
  // The game's screen may be a centred part of the surface (bands around it).
  const ViewRect& v = platform_->view();
  // Measuring up from the view's bottom edge puts y = 0 there: with v.x = 100, v.y = 50 and v.h =
  // 900, surface pixel (150, 50) becomes (50, 900). Points on the bands come out negative or
  // beyond the view's size and are not clamped.
  return {px - static_cast<float>(v.x), static_cast<float>(v.y + v.h) - py};
}

Vec2 SdlInputSource::FromWindow(float x, float y) const {
  float w, h;
  PixelSize(w, h);
  // Mouse events come in window points; on high-density displays the drawing surface has more pixels.
  float sx = 1, sy = 1;
  if (platform_ && platform_->window()) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(platform_->window(), &ww, &wh);
    // A zero window size would divide by zero, so the scale then stays 1. An 800 x 600 window on a
    // 1600 x 1200 surface gives a scale of 2, and point (100, 50) becomes pixel (200, 100).
    if (ww > 0 && wh > 0) {
      sx = w / static_cast<float>(ww);
      sy = h / static_cast<float>(wh);
    }
  }
  return ToScreen(x * sx, y * sy);
}

Vec2 SdlInputSource::FromNormalized(float x, float y) const {
  float w, h;
  PixelSize(w, h);
  return ToScreen(x * w, y * h);
}

int SdlInputSource::FingerIndex(SDL_TouchID touch, SDL_FingerID finger, bool create) {
  auto key = std::make_pair(touch, finger);
  auto it = fingers_.find(key);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The smallest free number, as phones number their fingers.
  int id = 0;
  // Each collision raises id and restarts the scan, because the map is ordered by SDL ids, not by
  // these numbers. With 0 and 2 in use, 0 collides, 1 is free, and 1 is returned.
  for (bool taken = true; taken; ) {
    taken = false;
    for (auto& [k, v] : fingers_)
      if (v == id) {
        taken = true;
        ++id;
        break;
      }
  }
  fingers_[key] = id;
  return id;
}

void SdlInputSource::Translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
  using T = InputEvent::Type;
  InputEvent e;
  switch (ev.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of a mouse: the mouse makes no touches
      bool down = ev.type == SDL_FINGERDOWN;
      // Only a down event may create a number. Motion or up from an unknown finger, such as one
      // still touching after focus loss cleared the map, gives -1 and is ignored.
      int id = FingerIndex(ev.tfinger.touchId, ev.tfinger.fingerId, down);
      if (id < 0) return;
      e.type = down ? T::FingerDown : ev.type == SDL_FINGERUP ? T::FingerUp : T::FingerMove;
      e.id = id;
      e.position = FromNormalized(ev.tfinger.x, ev.tfinger.y);
      e.pressure = ev.tfinger.pressure;
      // Erased only after the id was read above, so the up event still carries its number while
      // the next finger can reuse it.
      if (ev.type == SDL_FINGERUP) fingers_.erase({ev.tfinger.touchId, ev.tfinger.fingerId});
      break;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return;  // SDL's copy of a touch: the touch already counts
      e.type = T::MouseMove;
      e.position = FromWindow(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) return;
      int b = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1
            : ev.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (b < 0) return;
      // Where the press happened counts even without a motion event before it.
      InputEvent move;
      move.type = T::MouseMove;
      move.position = FromWindow(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
      out.push_back(move);
      e.type = ev.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
      e.id = b;
      break;
    }
    case SDL_MOUSEWHEEL:
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
      e.type = T::MouseWheel;
      e.position = {static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)};
      // A flipped wheel reports opposite signs; negating gives both settings the same direction.
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) e.position = -e.position;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat events are dropped, so holding a key yields a single KeyDown.
      if (ev.key.repeat) return;
      e.type = ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
      e.key = Input::NormalizeKeyName(SDL_GetKeyName(ev.key.keysym.sym));
      if (e.key.empty()) return;  // a key the game has no name for
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
      e.type = T::ReleaseAll;
      fingers_.clear();
      break;
    default:
      return;
  }
  out.push_back(std::move(e));
}

}  // namespace eng
