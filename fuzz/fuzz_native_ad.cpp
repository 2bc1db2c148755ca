// Native ad messages and ad-unit parameters are host JSON read by field
// name: no crash on any shape, caps respected, and what is read survives
// being written back for the log.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bridge/NativeAdData.h"
#include "bridge/RpkADInfo.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string payload(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;
  hc::ZkLNaviteAdData ad;
  if (hc::ReadNativeAdData(payload, ad, problems)) {
    if (ad.adList.size() > hc::kMaxNativeAds) std::abort();
    for (const auto& item : ad.adList)
      if (item.imgUrlList.size() > hc::kMaxNativeAdUrls) std::abort();
    std::string written = hc::ToJson(ad);
    hc::ToJson(ad.config);
    if (written.size() > hc::kMaxNativeAdPayload) return 0;  // defaults written out can outgrow the cap
    hc::ZkLNaviteAdData back;
    std::vector<std::string> backProblems;
    if (!hc::ReadNativeAdData(written, back, backProblems)) std::abort();
    if (!backProblems.empty() || back.code != ad.code || back.adList.size() != ad.adList.size() ||
        back.config.closePosY != ad.config.closePosY || back.icon.type != ad.icon.type)
      std::abort();
    for (size_t i = 0; i < ad.adList.size(); ++i)
      if (back.adList[i].creativeType != ad.adList[i].creativeType ||
          back.adList[i].imgUrlList.size() != ad.adList[i].imgUrlList.size())
        std::abort();
  }
  hc::RpkADInfo info;
  problems.clear();
  hc::ReadRpkADInfo(payload, info, problems);
  return 0;
}
