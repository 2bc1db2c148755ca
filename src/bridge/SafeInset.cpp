/*
 * Limits the host's safe size to a quarter of the short side, then moves two opposite edges of the
 * frame inwards by it.
 */
#include "bridge/SafeInset.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace hc {
namespace {

// The short side of the canvas the frame is drawn on (the screen when it has none).
float ShortSide(const eng::RectTransform* frame) {
  if (frame) {
    if (auto* canvas = frame->gameObject()->GetComponentInParent<eng::Canvas>()) {
      if (auto* rt = canvas->rootCanvas()->gameObject()->GetComponent<eng::RectTransform>()) {
        // An empty canvas rect would make the limit 0, so the screen size is used instead.
        eng::Rect r = rt->rect();
        if (r.width > 0 && r.height > 0) return std::min(r.width, r.height);
      }
    }
  }
  return static_cast<float>(std::min(eng::Screen::width(), eng::Screen::height()));
}

}  // namespace

int32_t ClampSafeSize(int32_t requested, const eng::RectTransform* frame, const char* who) {
  // The cast drops the fraction. With a short side of 576 the limit is 144: a request of 200
  // becomes 144 and -5 becomes 0.
  const auto most = static_cast<int32_t>(ShortSide(frame) / 4);
  const int32_t used = std::clamp(requested, 0, std::max(most, 0));
  if (used != requested)
    eng::Log::Warning(who, ": the host's safeSize ", requested, " is outside 0..", most, " (a quarter of the screen's short side); ",
                      used, " is used");
  return used;
}

int32_t InsetFrame(eng::RectTransform& frame, bool portrait, int32_t requested, const char* who) {
  const int32_t s = ClampSafeSize(requested, &frame, who);
  const auto f = static_cast<float>(s);
  if (portrait) {
    // The max offset goes negative and the min offset positive, which shrinks the frame. The other
    // axis is set to 0, replacing any earlier offset there.
    frame.SetOffsetMax({0, -f});
    frame.SetOffsetMin({0, f});
  } else {
    frame.SetOffsetMax({-f, 0});
    frame.SetOffsetMin({f, 0});
  }
  return s;
}

}  // namespace hc
