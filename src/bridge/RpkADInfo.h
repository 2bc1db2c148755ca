#pragma once
// RpkADInfo: the ad-unit configuration the host sends with callRpkAdInfo.
#include <cstdint>
#include <string>
#include <vector>

namespace hc {

struct RpkADInfo {
  int32_t bannerInterval = 0;
  std::string BannerId;
  std::string NativeId;
  std::string RewardId;
  std::string InterstitialId;
  std::string bannerParam;
  bool AdMask = false;
  std::string AdvideoText;
};

constexpr size_t kMaxRpkPayload = 64 * 1024;

/// Reads the payload (keys are the field names). False when it is no JSON
/// object; odd fields keep their default and add a problem line.
bool ReadRpkADInfo(const std::string& payload, RpkADInfo& out, std::vector<std::string>& problems);

}  // namespace hc
