/*
 * Defines the channel and platform enums, their conversion to and from text, and an immutable
 * record of one channel configuration. The record is filled once by its constructor and read
 * through getters, so a callback can look at the settings but not change the stored ones.
 */
#pragma once
// Channel, Platform and ChannelObj: the distribution channel configuration
// that the host sends (callChannel) and that channel callbacks receive.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hc {

// The values run from 0 without gaps and double as indexes into the name table in ChannelObj.cpp,
// and as the numbers ChannelFromName accepts. A member added in the middle renumbers those after
// it and needs its name at the same place in the table.
enum class Channel : int32_t {
  Null = 0, vivo, huawei, huawei_o, huawei_blank, test, xiaomi, oppo, honor, honor_o, douyin, douyin_rpk,
  vivo_rpk, vivo_o_rpk, oppo_rpk, oppo_o_rpk, xiaomi_rpk, xiaomi_o_rpk, huawei_rpk, huawei_o_rpk, honor_rpk,
  honor_o_rpk, google, g233, wx, ohmo, other
};

// Null is the last member here, not 0: a zeroed Platform would read as Android, which is why
// platform_ is set to Null explicitly.
enum class Platform : int32_t { Android = 0, Ios, WebGL, Ohmo, Rpk, Ohter, Pc, Null };

/// Member name ("oppo_rpk"); "" for a value outside the enum.
std::string_view ToString(Channel c);
std::string_view ToString(Platform p);
/// A member name in exact case, or a member's decimal number; nothing otherwise.
std::optional<Channel> ChannelFromName(std::string_view text);
std::optional<Platform> PlatformFromName(std::string_view text);

/// Read-only configuration record handed to channel callbacks.
class ChannelObj {
 public:
  ChannelObj() = default;
  // Seven bools stand side by side, so two swapped arguments still compile. showLogout comes
  // before showExit here, the reverse of their order in ChannelConfig.
  ChannelObj(Channel initChannel, Platform platform, std::vector<bool> entranceArr, bool moreGames, bool ysclBtn,
             bool showMail, bool showAdIcon, bool showLogout, bool showExit, bool showSideCard, int32_t safeSize,
             int32_t AGE, std::string mail, std::string SCIauthor, std::string SCInumber)
      : initChannel_(initChannel), mail_(std::move(mail)), moreGames_(moreGames), ysclBtn_(ysclBtn),
        showMail_(showMail), showAdIcon_(showAdIcon), showLogout_(showLogout), showExit_(showExit),
        showSideCard_(showSideCard), platform_(platform), entranceArr_(std::move(entranceArr)),
        SCIauthor_(std::move(SCIauthor)), SCInumber_(std::move(SCInumber)), AGE_(AGE), safeSize_(safeSize) {}

  Channel initChannel() const { return initChannel_; }
  // The reference lives only as long as this record; callChannel passes a temporary one, so a
  // callback that keeps the text must copy it.
  const std::string& mail() const { return mail_; }
  bool moreGames() const { return moreGames_; }
  bool ysclBtn() const { return ysclBtn_; }
  bool showMail() const { return showMail_; }
  bool showAdIcon() const { return showAdIcon_; }
  bool showLogout() const { return showLogout_; }
  bool showExit() const { return showExit_; }
  bool showSideCard() const { return showSideCard_; }
  Platform platform() const { return platform_; }
  const std::vector<bool>& entranceArr() const { return entranceArr_; }
  const std::string& SCIauthor() const { return SCIauthor_; }
  const std::string& SCInumber() const { return SCInumber_; }
  int32_t AGE() const { return AGE_; }
  int32_t safeSize() const { return safeSize_; }

 private:
  Channel initChannel_ = Channel::Null;
  std::string mail_;
  bool moreGames_ = false;
  bool ysclBtn_ = false;
  bool showMail_ = false;
  bool showAdIcon_ = false;
  bool showLogout_ = false;
  bool showExit_ = false;
  bool showSideCard_ = false;
  Platform platform_ = Platform::Null;
  std::vector<bool> entranceArr_;
  std::string SCIauthor_;
  std::string SCInumber_;
  int32_t AGE_ = 0;
  int32_t safeSize_ = 0;
};

}  // namespace hc
