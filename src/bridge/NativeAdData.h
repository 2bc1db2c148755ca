#pragma once
// The native ad message of callNaviteData / callIconNaviteData: records read
// by field name (exact case); a missing key leaves 0, false or empty.
#include <cstdint>
#include <string>
#include <vector>

namespace hc {

struct ZkLNaviteAdItem {
  std::string adId;
  std::string title;
  std::string desc;
  std::string source;
  std::string icon;
  std::vector<std::string> imgUrlList;
  std::vector<std::string> videoUrlList;
  std::vector<std::string> videoRatio;
  std::string logoUrl;
  std::string clickBtnTxt;
  int32_t creativeType = 0;
  int32_t interactionType = 0;
};

struct ZkLADConfig {
  bool closeBgBtn = false;
  bool isTest = false;
  bool isTextBtn = false;
  int32_t closeBtnWidth = 0;
  int32_t closeBtnHeight = 0;
  int32_t closePosX = 0;
  int32_t closePosY = 0;
};

struct ZkLIconAd {
  int32_t type = 0;
  std::string horizontal;
  std::string vertical;
  int32_t horizontal_num = 0;
  int32_t vertical_num = 0;
};

struct ZkLNaviteAdData {
  std::vector<ZkLNaviteAdItem> adList;
  int32_t code = 0;
  ZkLADConfig config;
  ZkLIconAd icon;
};

constexpr size_t kMaxNativeAdPayload = 256 * 1024;
/// Only the first ad is shown; a few more are kept for the log.
constexpr size_t kMaxNativeAds = 8;
constexpr size_t kMaxNativeAdUrls = 16;

/// False when the payload is no JSON object (the view shows nothing).
bool ReadNativeAdData(const std::string& payload, ZkLNaviteAdData& out, std::vector<std::string>& problems);

/// The records written back as JSON, for log lines.
std::string ToJson(const ZkLNaviteAdData& d);
std::string ToJson(const ZkLADConfig& c);

}  // namespace hc
