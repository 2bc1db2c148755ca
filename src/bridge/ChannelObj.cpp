/*
 * Converts Channel and Platform values to their names and back through two tables whose index is
 * the enum value. ToString reads a table by position, and the two FromName wrappers share one
 * search that takes a name or a decimal number.
 */
#include "bridge/ChannelObj.h"

#include <array>
#include <charconv>

namespace hc {
namespace {

// Same order and count as the enum in the header, since a position here is cast straight to a
// Channel: "oppo" at index 7 is Channel::oppo.
constexpr std::array<std::string_view, 27> kChannelNames = {
    "Null", "vivo", "huawei", "huawei_o", "huawei_blank", "test", "xiaomi", "oppo", "honor",
    "honor_o", "douyin", "douyin_rpk", "vivo_rpk", "vivo_o_rpk", "oppo_rpk", "oppo_o_rpk", "xiaomi_rpk",
    "xiaomi_o_rpk", "huawei_rpk", "huawei_o_rpk", "honor_rpk", "honor_o_rpk", "google", "g233", "wx",
    "ohmo", "other"};
constexpr std::array<std::string_view, 8> kPlatformNames = {"Android", "Ios", "WebGL", "Ohmo",
                                                            "Rpk", "Ohter", "Pc", "Null"};

template <size_t N>
std::optional<int> FromName(const std::array<std::string_view, N>& names, std::string_view text) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == text) return static_cast<int>(i);
  // A decimal member number reads too (as the host's enum parser allows); it must name a member.
  std::string_view digits = text;
  // from_chars accepts no leading plus, so one is dropped here; "+14" reads as 14.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int v = -1;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // Trailing text refuses the whole number, so "7x" is nothing and not 7.
  if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size()) return std::nullopt;
  if (v < 0 || v >= static_cast<int>(N)) return std::nullopt;
  return v;
}

}  // namespace

std::string_view ToString(Channel c) {
  // A negative value becomes a huge size_t, so one comparison catches both ends.
  auto i = static_cast<size_t>(c);
  return i < kChannelNames.size() ? kChannelNames[i] : std::string_view();
}

std::string_view ToString(Platform p) {
  auto i = static_cast<size_t>(p);
  return i < kPlatformNames.size() ? kPlatformNames[i] : std::string_view();
}

std::optional<Channel> ChannelFromName(std::string_view text) {
  if (auto v = FromName(kChannelNames, text)) return static_cast<Channel>(*v);
  return std::nullopt;
}

std::optional<Platform> PlatformFromName(std::string_view text) {
  if (auto v = FromName(kPlatformNames, text)) return static_cast<Platform>(*v);
  return std::nullopt;
}

}  // namespace hc
