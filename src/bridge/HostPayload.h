#pragma once
// Readers of the small host payloads (bools, numbers, operate types, the
// canvas-fit size). Each returns nothing for text it does not accept.
#include <optional>
#include <string_view>

namespace hc {

/// callBool, IconSetActive: exactly "true" is true, anything else false.
inline bool PayloadIsTrue(std::string_view payload) { return payload == "true"; }

/// A decimal 32-bit integer with an optional sign and surrounding blanks.
std::optional<int> ParseDecimalInt(std::string_view text);

/// AdjustCanvasScalers: width "_" height, both positive decimal integers
/// (further pieces are ignored). Nothing for any other text.
struct ScreenSize {
  int width = 0;
  int height = 0;
};
std::optional<ScreenSize> ParseCanvasFitPayload(std::string_view payload);

/// callAcceptOperate types the operate component acts on.
enum class OperateType { LuckyBagRain, RandomProps, Other };
OperateType ParseOperateType(std::string_view type);

/// How canvases and the camera fit a screen (AdjustCanvasScalers).
struct CanvasFit {
  float match = 0;           // width-or-height match for every canvas scaler
  float cameraSize = 0;      // the orthographic size to use
};
/// screen w x h against the design resolution; `designedSize` is the camera's
/// orthographic size as designed. A narrower screen widens the view; a wider
/// one keeps the designed size. Nothing when a size is not positive.
std::optional<CanvasFit> ComputeCanvasFit(int w, int h, int designWidth, int designHeight, float designedSize);

}  // namespace hc
