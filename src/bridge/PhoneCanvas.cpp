/*
 * Chooses the reference size and the side to match of a canvas scaler above the component, from
 * the current screen shape. A square screen takes the portrait branch, and without a scaler
 * nothing changes.
 */
#include "bridge/PhoneCanvas.h"

#include "engine/core/Component.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"

namespace hc {

void FitPhoneCanvas(const eng::Component& on) {
  auto* scaler = on.GetComponentInParent<eng::CanvasScaler>();
  if (!scaler) return;
  if (eng::Screen::width() > eng::Screen::height()) {
    scaler->referenceResolution = {1024, 576};
    scaler->matchWidthOrHeight = 1;
  } else {
    scaler->referenceResolution = {576, 1024};
    scaler->matchWidthOrHeight = 0;
  }
}

}  // namespace hc
