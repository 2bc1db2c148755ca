/*
 * Copies the host's ad-unit JSON into an RpkADInfo through a reader that is given the caller's
 * problem list.
 */
#include "bridge/RpkADInfo.h"

#include "bridge/JsonRecord.h"
#include "engine/data/Json.h"

namespace hc {

bool ReadRpkADInfo(const std::string& payload, RpkADInfo& out, std::vector<std::string>& problems) {
  // Reset first, so a refused payload leaves the defaults and not the values of an earlier
  // message.
  out = RpkADInfo{};
  if (payload.size() > kMaxRpkPayload) {
    problems.push_back("callRpkAdInfo: payload of " + std::to_string(payload.size()) + " bytes is too long");
    return false;
  }
  auto doc = eng::ParseJson(payload);
  // This refusal adds no problem line, so the caller learns of it from the result alone.
  if (doc.is_discarded() || !doc.is_object()) return false;
  jsonrec::Reader r{doc, "RpkADInfo", problems};
  r.Get("bannerInterval", out.bannerInterval);
  r.Get("BannerId", out.BannerId);
  r.Get("NativeId", out.NativeId);
  r.Get("RewardId", out.RewardId);
  r.Get("InterstitialId", out.InterstitialId);
  r.Get("bannerParam", out.bannerParam);
  r.Get("AdMask", out.AdMask);
  r.Get("AdvideoText", out.AdvideoText);
  return true;
}

}  // namespace hc
