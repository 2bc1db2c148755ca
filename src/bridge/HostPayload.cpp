/*
 * Turns short host texts into numbers, sizes and event types, and works out how the view fits a
 * screen. ParseCanvasFitPayload cuts its text at the underscores and leaves both pieces to
 * ParseDecimalInt. Nothing is stored between calls, and unusable input comes back as an empty
 * optional or as Other.
 */
#include "bridge/HostPayload.h"

#include <charconv>

#include "bridge/JOperate.h"

namespace hc {
namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::optional<int> ParseDecimalInt(std::string_view t) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  // from_chars takes a minus sign but no plus, so "+5" has to lose its sign first.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  int v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // Stopping short of the end rejects "12px"; the error code rejects 2147483648, which overflows
  // int.
  if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return v;
}

std::optional<ScreenSize> ParseCanvasFitPayload(std::string_view payload) {
  size_t sep = payload.find('_');
  if (sep == std::string_view::npos) return std::nullopt;
  std::string_view rest = payload.substr(sep + 1);
  std::string_view second = rest.substr(0, rest.find('_'));
  auto w = ParseDecimalInt(payload.substr(0, sep));
  auto h = ParseDecimalInt(second);
  if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
  return ScreenSize{*w, *h};
}

OperateType ParseOperateType(std::string_view type) {
  if (type == JOperate::LBR) return OperateType::LuckyBagRain;
  if (type == JOperate::RP) return OperateType::RandomProps;
  return OperateType::Other;
}

std::optional<CanvasFit> ComputeCanvasFit(int w, int h, int designWidth, int designHeight, float designedSize) {
  if (w <= 0 || h <= 0 || designWidth <= 0 || designHeight <= 0) return std::nullopt;
  double screenAspect = static_cast<double>(w) / h;
  double designAspect = static_cast<double>(designWidth) / designHeight;
  CanvasFit fit;
  fit.match = screenAspect < designAspect ? 0.0f : 1.0f;
  // Design 1080x1920, size 5, screen 1080x2400: 0.5625 * 5 / 0.45 = 6.25, so the view grows.
  double size = designAspect * designedSize / screenAspect;
  fit.cameraSize = size > designedSize ? static_cast<float>(size) : designedSize;
  return fit;
}

}  // namespace hc
