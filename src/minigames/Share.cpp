/*
 * Writes the screen to one fixed PNG path and passes such a path to the host. The two steps are
 * separate calls: CaptureScreenshot() returns the path, or an empty string on failure, and
 * ShareScreenshot() turns an empty path down.
 */
#include "minigames/Share.h"

#include <filesystem>
#include <system_error>

#include "bridge/ClientIdeSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/ScreenCapture.h"

namespace hc {

bool Share::ShareScreenshot(const std::string& destination) {
  std::error_code ec;
  // With an error_code a path that cannot be examined counts as no file instead of throwing.
  if (destination.empty() || !std::filesystem::is_regular_file(destination, ec)) {
    eng::Log::Error("share: no picture at \"", destination, "\" to share");
    return false;
  }
  // A path, never an address: the host turns it into what its platform shares.
  ClientIdeSystem::Control(kOperation, destination);
  return true;
}

std::string Share::ScreenshotFile() {
  const std::string& folder = eng::Application::persistentDataPath();
  if (folder.empty()) return {};
  return (std::filesystem::path(folder) / "share" / "screenshot.png").string();
}

std::string Share::CaptureScreenshot() {
  const std::string file = ScreenshotFile();
  if (file.empty()) {
    eng::Log::Error("share: the game has no folder of its own to write the picture in");
    return {};
  }
  std::error_code ec;
  // `ec` is not read; the result of the capture below decides.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  std::string error;
  if (!eng::ScreenCapture::CaptureScreenshot(file, error)) {
    eng::Log::Error("share: no picture of the screen: ", error);
    return {};
  }
  eng::Log::Info("share: screenshot written to ", file);
  return file;
}

}  // namespace hc
