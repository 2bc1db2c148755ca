/*
 * Turns the host's JSON answer into a ChannelConfig. ReadChannelPayload checks the size and shape,
 * then fills a fresh configuration through one typed reader per key and replaces the caller's at
 * the end. Bad values do not stop the reading: they add a line to the problems list and leave that
 * key's default. ToChannelObj passes the stored values on as a ChannelObj.
 */
#include "bridge/ChannelConfig.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "engine/data/Json.h"

namespace hc {
namespace {

using json = nlohmann::json;

const char* TypeName(const json& v) { return v.type_name(); }

std::string Refused(const char* key, const char* expected, const json& v) {
  return std::string("callChannel: \"") + key + "\" should be " + expected + " but is " + TypeName(v) +
         "; its default is used";
}

// Each reader leaves `out` at the key's default unless the value has the right type.
void ReadBool(const json& obj, const char* key, bool& out, std::vector<std::string>& problems) {
  // The default is set first, so a missing key gives false without a problem being reported; only
  // a value of the wrong type is reported.
  out = false;
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (it->is_boolean()) {
    out = it->get<bool>();
  } else {
    problems.push_back(Refused(key, "a boolean", *it));
  }
}

void ReadString(const json& obj, const char* key, std::string& out, std::vector<std::string>& problems) {
  out.clear();
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (it->is_string()) {
    out = it->get<std::string>();
  } else {
    problems.push_back(Refused(key, "a string", *it));
  }
}

void ReadInt(const json& obj, const char* key, int32_t& out, std::vector<std::string>& problems) {
  out = 0;
  auto it = obj.find(key);
  if (it == obj.end()) return;
  // Unsigned must be tested first, because is_number_integer is also true for unsigned values, and
  // a huge one read as int64_t could wrap to a negative number that passes the range check. So
  // 2147483648 is reported as out of range, -5 is stored, and 1.5 is refused as no integer.
  if (it->is_number_unsigned()) {
    auto v = it->get<uint64_t>();
    if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      out = static_cast<int32_t>(v);
      return;
    }
  } else if (it->is_number_integer()) {
    auto v = it->get<int64_t>();
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
      out = static_cast<int32_t>(v);
      return;
    }
  } else {
    problems.push_back(Refused(key, "an integer", *it));
    return;
  }
  problems.push_back(std::string("callChannel: \"") + key + "\" is outside the 32-bit range; its default is used");
}

template <class E, class Parse>
void ReadEnum(const json& obj, const char* key, E& out, E fallback, Parse parse, std::vector<std::string>& problems) {
  out = fallback;
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (!it->is_string()) {
    problems.push_back(Refused(key, "a member name", *it));
    return;
  }
  const std::string& name = it->get_ref<const std::string&>();
  if (auto v = parse(name)) {
    out = *v;
  } else {
    // At most 64 bytes of the unknown name are quoted, which keeps the message short.
    problems.push_back(std::string("callChannel: \"") + key + "\": \"" + name.substr(0, 64) +
                       "\" is no member; its default is used");
  }
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return std::string(s.substr(b, e - b));
}

// Folds only the ASCII capitals of a, so b must be given in lower case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

ChannelObj ChannelConfig::ToChannelObj() const {
  // The arguments are positional and several neighbours are bools, so a swapped pair would still
  // compile; keep them in the constructor's order.
  return ChannelObj(initChannel, platform, entranceArr, moreGames, ysclBtn, showMail, showAdIcon, showLogout, showExit,
                    showSideCard, safeSize, AGE, mail, SCIauthor, SCInumber);
}

// Splits at "_" and keeps one entry per piece, so positions hold even for bad words: "true_
// False_x" gives true, false, false and one problem. Empty text gives an empty list, while "true_"
// ends in an empty piece that is reported and counts as false.
std::vector<bool> ParseEntrance(const std::string& text, std::vector<std::string>& problems) {
  std::vector<bool> out;
  if (text.empty()) return out;
  size_t start = 0;
  while (true) {
    // Tested only when another piece follows, so a text with exactly kMaxEntrances pieces is not
    // reported.
    if (out.size() == kMaxEntrances) {
      problems.push_back("callChannel: \"entrance\" has more than " + std::to_string(kMaxEntrances) +
                         " pieces; the rest are ignored");
      break;
    }
    size_t sep = text.find('_', start);
    std::string piece = text.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
    std::string word = Trim(piece);
    if (EqualsNoCase(word, "true")) {
      out.push_back(true);
    } else if (EqualsNoCase(word, "false")) {
      out.push_back(false);
    } else {
      problems.push_back("无法将字符串 '" + piece.substr(0, 64) + "' 转换为布尔值");
      out.push_back(false);
    }
    if (sep == std::string::npos) break;
    start = sep + 1;
  }
  return out;
}

ChannelRead ReadChannelPayload(const std::string& payload, ChannelConfig& config, std::vector<std::string>& problems) {
  // The size is checked before parsing, so an oversized payload costs no parsing; it is reported
  // as NotJson too.
  if (payload.size() > kMaxChannelPayload) {
    problems.push_back("callChannel: payload of " + std::to_string(payload.size()) + " bytes is longer than " +
                       std::to_string(kMaxChannelPayload) + "; the stored configuration is kept");
    return ChannelRead::NotJson;
  }
  json doc = eng::ParseJson(payload);
  if (doc.is_discarded() || !doc.is_object()) {
    problems.push_back(std::string("callChannel: the payload is not a JSON object (") +
                       (doc.is_discarded() ? "unreadable" : doc.type_name()) + "); the stored configuration is kept");
    return ChannelRead::NotJson;
  }
  // Read into a copy and apply it whole, so a bad key never leaves half a configuration.
  ChannelConfig next;
  // A missing key takes its default, not the previously stored value, so the payload "{}" resets
  // the whole configuration and still counts as Applied.
  ReadEnum(doc, "channelName", next.initChannel, Channel::Null, ChannelFromName, problems);
  ReadString(doc, "mail", next.mail, problems);
  ReadBool(doc, "moreGames", next.moreGames, problems);
  ReadBool(doc, "ysclBtn", next.ysclBtn, problems);
  ReadBool(doc, "showMail", next.showMail, problems);
  ReadBool(doc, "showAdIcon", next.showAdIcon, problems);
  ReadBool(doc, "showExit", next.showExit, problems);
  ReadBool(doc, "showLogout", next.showLogout, problems);
  ReadEnum(doc, "platform", next.platform, Platform::Null, PlatformFromName, problems);
  ReadBool(doc, "showSideCard", next.showSideCard, problems);
  ReadInt(doc, "safeSize", next.safeSize, problems);
  std::string entrance;
  ReadString(doc, "entrance", entrance, problems);
  next.entranceArr = ParseEntrance(entrance, problems);
  ReadString(doc, "SCIauthor", next.SCIauthor, problems);
  ReadString(doc, "SCInumber", next.SCInumber, problems);
  ReadInt(doc, "AGE", next.AGE, problems);
  config = std::move(next);
  return ChannelRead::Applied;
}

}  // namespace hc
