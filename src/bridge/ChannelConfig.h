#pragma once
// ChannelConfig: the stored channel configuration and the reader of the
// host's callChannel payload (a JSON object, one key per value).
#include <cstdint>
#include <string>
#include <vector>

#include "bridge/ChannelObj.h"

namespace hc {

struct ChannelConfig {
  Channel initChannel = Channel::Null;
  std::string mail;
  bool moreGames = false;
  bool ysclBtn = false;
  bool showMail = false;
  bool showAdIcon = false;
  bool showExit = false;
  bool showLogout = false;
  Platform platform = Platform::Null;
  bool showSideCard = false;
  int32_t safeSize = 0;
  std::vector<bool> entranceArr;
  std::string SCIauthor;
  std::string SCInumber;
  int32_t AGE = 0;

  ChannelObj ToChannelObj() const;
};

enum class ChannelRead {
  Applied,  // a JSON object: every key replaced its value (absent or bad keys by their default)
  NotJson,  // not a JSON object: nothing changed
};

/// Longest payload read; a longer one counts as not JSON.
constexpr size_t kMaxChannelPayload = 64 * 1024;

/// Reads a non-empty payload into `config`. Each key is read on its own: an
/// absent key, a key of another JSON type and a name that is no member all
/// give the key's default; every refused key adds a line to `problems`.
ChannelRead ReadChannelPayload(const std::string& payload, ChannelConfig& config, std::vector<std::string>& problems);

/// Most entries read from "entrance" (the menu has a handful of entry points).
constexpr size_t kMaxEntrances = 256;

/// Splits the "entrance" text at "_" into boolean words (any case, blanks
/// allowed); a piece that is no boolean counts as false and adds a problem.
std::vector<bool> ParseEntrance(const std::string& text, std::vector<std::string>& problems);

}  // namespace hc
