#pragma once
// JOperate: the operate event types the host sends with callAcceptOperate.
namespace hc {

struct JOperate {
  static constexpr const char* LBR = "Lucky bag rain";
  static constexpr const char* RP = "Random props";
};

}  // namespace hc
