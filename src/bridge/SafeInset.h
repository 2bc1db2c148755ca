#pragma once
// The host's safe-area size as a frame inset. The host's number is outside
// input: a size larger than the screen, or negative, would push the content
// (coin bar, settings button, title) off screen, so it is kept within
// 0 .. a quarter of the short side of the frame's canvas.
#include <cstdint>

namespace eng {
class RectTransform;
}

namespace hc {

/// `requested` clamped for `frame` (canvas units); a clamped value is logged with `who`.
int32_t ClampSafeSize(int32_t requested, const eng::RectTransform* frame, const char* who);
/// Insets `frame` by the clamped size at top and bottom (portrait) or left and
/// right, and returns the size used.
int32_t InsetFrame(eng::RectTransform& frame, bool portrait, int32_t requested, const char* who);

}  // namespace hc
