#pragma once
// NativeAdTiming: whether a native ad card may come up now. A card that pops
// up under a child's finger while a tool is held, or over a mini-game, is
// tapped by accident; such a card waits until play lets it through.
//
// The bridge does not know the treatment game: the app installs the answer.
#include <functional>
#include <string>

namespace hc {

class NativeAdTiming {
 public:
  /// "" when a card may show now, else what it waits for ("a tool is held").
  using WaitReason = std::function<std::string()>;

  /// Installs the answer; returns the one it replaces (null: cards never wait).
  static WaitReason Install(WaitReason reason);
  /// What a card waits for now ("" nothing).
  static std::string Reason();
};

}  // namespace hc
