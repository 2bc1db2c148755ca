/*
 * Draws a fresh frame with the current renderer, then has that picture saved; without a renderer
 * it stops early with a reason.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"

namespace eng::ScreenCapture {

bool CaptureScreenshot(const std::string& file, std::string& error) {
  Renderer* r = Renderer::Current();
  if (!r || !r->sdl()) {
    error = "nothing draws in this run";
    return false;
  }
  RenderFrame(*r);
  return SaveRendererPicture(r->sdl(), file, error);
}

}  // namespace eng::ScreenCapture
