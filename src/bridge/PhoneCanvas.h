#pragma once

namespace eng {
class Component;
}

namespace hc {

/// Lays the canvas scaler above `on` out for a phone held either way: 1024 x 576
/// matched by height in landscape, 576 x 1024 matched by width in portrait. The
/// native ad card and the policy view are drawn for these sizes.
void FitPhoneCanvas(const eng::Component& on);

}  // namespace hc
