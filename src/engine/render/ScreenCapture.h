#pragma once
// ScreenCapture: a picture of the screen as the player sees it now, saved as
// a PNG file. The frame is drawn on the spot (headless runs draw only when a
// picture is wanted), then read back from the renderer.
#include <string>

namespace eng::ScreenCapture {

/// Draws the current frame and saves it at `file`. The picture is written
/// beside it first and moved into place, so `file` is either the whole new
/// picture or untouched. False with the reason in `error` (no renderer, no
/// PNG codec, the folder cannot be written).
bool CaptureScreenshot(const std::string& file, std::string& error);

}  // namespace eng::ScreenCapture
