/*
 * Turns the host's native ad payload into plain records and writes such records back as JSON.
 * ReadNativeAdData checks size and syntax, then hands each nested object to its own reader, which
 * fills fields through jsonrec::Reader. Wrong types cost only the field or entry concerned and add
 * a line to `problems`; only an oversized payload or one that is no JSON object fails the whole
 * read. The key strings here are the wire format, so reader and writer must change together.
 */
#include "bridge/NativeAdData.h"

#include "bridge/JsonRecord.h"
#include "engine/data/Json.h"

namespace hc {
namespace {

using jsonrec::json;
using jsonrec::Reader;

// Fields are read into a record that already holds its defaults, so a refused or missing key
// simply leaves its default in place.
void ReadItem(const json& o, ZkLNaviteAdItem& it, std::vector<std::string>& problems) {
  Reader r{o, "ZkLNaviteAdItem", problems};
  r.Get("adId", it.adId);
  r.Get("title", it.title);
  r.Get("desc", it.desc);
  r.Get("source", it.source);
  r.Get("icon", it.icon);
  // Each list is cut separately: of 20 strings the first 16 are kept and one problem line is
  // added, while exactly 16 add none.
  r.Get("imgUrlList", it.imgUrlList, kMaxNativeAdUrls);
  r.Get("videoUrlList", it.videoUrlList, kMaxNativeAdUrls);
  r.Get("videoRatio", it.videoRatio, kMaxNativeAdUrls);
  r.Get("logoUrl", it.logoUrl);
  r.Get("clickBtnTxt", it.clickBtnTxt);
  r.Get("creativeType", it.creativeType);
  r.Get("interactionType", it.interactionType);
}

void ReadConfig(const json& o, ZkLADConfig& c, std::vector<std::string>& problems) {
  Reader r{o, "ZkLADConfig", problems};
  r.Get("closeBgBtn", c.closeBgBtn);
  r.Get("isTest", c.isTest);
  r.Get("isTextBtn", c.isTextBtn);
  r.Get("closeBtnWidth", c.closeBtnWidth);
  r.Get("closeBtnHeight", c.closeBtnHeight);
  r.Get("closePosX", c.closePosX);
  r.Get("closePosY", c.closePosY);
}

// `horizontal` and `vertical` are strings, unlike the two `_num` fields; a JSON number in either
// is refused, not converted.
void ReadIcon(const json& o, ZkLIconAd& c, std::vector<std::string>& problems) {
  Reader r{o, "ZkLIconAd", problems};
  r.Get("type", c.type);
  r.Get("horizontal", c.horizontal);
  r.Get("vertical", c.vertical);
  r.Get("horizontal_num", c.horizontal_num);
  r.Get("vertical_num", c.vertical_num);
}

// Shared by both ToJson overloads, so a config looks the same alone and inside a whole message.
json ConfigJson(const ZkLADConfig& c) {
  return json{{"closeBgBtn", c.closeBgBtn},       {"isTest", c.isTest},       {"isTextBtn", c.isTextBtn},
              {"closeBtnWidth", c.closeBtnWidth}, {"closeBtnHeight", c.closeBtnHeight},
              {"closePosX", c.closePosX},         {"closePosY", c.closePosY}};
}

}  // namespace

bool ReadNativeAdData(const std::string& payload, ZkLNaviteAdData& out, std::vector<std::string>& problems) {
  // Reset before any check, so a false return leaves an empty record and nothing of an earlier
  // message survives in a reused `out`.
  out = ZkLNaviteAdData{};
  // Measured in bytes and tested before parsing, so an oversized payload costs no parse.
  if (payload.size() > kMaxNativeAdPayload) {
    problems.push_back("native ad: payload of " + std::to_string(payload.size()) + " bytes is too long");
    return false;
  }
  json doc = eng::ParseJson(payload);
  // Bad syntax and a valid document of another kind, such as an array, both end here without a
  // problem line.
  if (doc.is_discarded() || !doc.is_object()) return false;
  Reader r{doc, "ZkLNaviteAdData", problems};
  r.Get("code", out.code);
  if (const json* list = r.Find("adList")) {
    if (!list->is_array()) {
      r.Refuse("adList", "an array", *list);
    } else {
      for (const json& e : *list) {
        // The limit counts accepted ads, not entries: two numbers followed by nine objects give
        // two problem lines and eight ads. The ninth object is dropped without a line.
        if (out.adList.size() == kMaxNativeAds) break;
        if (!e.is_object()) {
          r.Refuse("adList", "an array of objects", e);
          continue;
        }
        // The slot is added before it is read, so an object without a single usable field still
        // counts as an ad with default values.
        ReadItem(e, out.adList.emplace_back(), problems);
      }
    }
  }
  // A missing or refused config leaves the defaults and does not fail the read; the same goes for
  // the icon below.
  if (const json* c = r.Find("config")) {
    if (c->is_object()) ReadConfig(*c, out.config, problems);
    else r.Refuse("config", "an object", *c);
  }
  if (const json* i = r.Find("icon")) {
    if (i->is_object()) ReadIcon(*i, out.icon, problems);
    else r.Refuse("icon", "an object", *i);
  }
  return true;
}

// Plain dump is enough here, since a config holds only booleans and integers and no host text.
std::string ToJson(const ZkLADConfig& c) { return ConfigJson(c).dump(); }

std::string ToJson(const ZkLNaviteAdData& d) {
  // Starts as an explicit array so that a message without ads is written as [] and not as null.
  json list = json::array();
  for (const auto& it : d.adList) {
    list.push_back(json{{"adId", it.adId},
                        {"title", it.title},
                        {"desc", it.desc},
                        {"source", it.source},
                        {"icon", it.icon},
                        {"imgUrlList", it.imgUrlList},
                        {"videoUrlList", it.videoUrlList},
                        {"videoRatio", it.videoRatio},
                        {"logoUrl", it.logoUrl},
                        {"clickBtnTxt", it.clickBtnTxt},
                        {"creativeType", it.creativeType},
                        {"interactionType", it.interactionType}});
  }
  json icon{{"type", d.icon.type},
            {"horizontal", d.icon.horizontal},
            {"vertical", d.icon.vertical},
            {"horizontal_num", d.icon.horizontal_num},
            {"vertical_num", d.icon.vertical_num}};
  json doc{{"adList", list}, {"code", d.code}, {"config", ConfigJson(d.config)}, {"icon", icon}};
  // Host text may hold bytes that are no UTF-8; replace them rather than throw.
  return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace hc
