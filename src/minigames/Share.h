#pragma once
// Share: hands a screenshot to the platform's share operation
// "ShareScreenshot" with the path of a PNG file the game wrote. What sharing
// means is the host's: on Android the system share sheet gets the picture
// through the app's own content provider (never a file:// address); the
// desktop host keeps a copy in the user's pictures folder and says where.
#include <string>

namespace hc {

class Share {
 public:
  static constexpr const char* kOperation = "ShareScreenshot";

  /// Passes `destination` (a PNG file) to the host; false (logged) when no
  /// picture is there to share.
  static bool ShareScreenshot(const std::string& destination);
  /// Where a screenshot to share is written: "share/screenshot.png" in the
  /// game's own folder ("" when the game has none).
  static std::string ScreenshotFile();
  /// Writes what the player sees now to ScreenshotFile(); its path, or ""
  /// (logged) when no picture could be made.
  static std::string CaptureScreenshot();
};

}  // namespace hc
