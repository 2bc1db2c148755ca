#pragma once
// Helpers that read host records by field name (include from .cpp files only).
// A missing key keeps the field's default; a value of another JSON type keeps
// it too and adds a problem line, so one odd field never loses the record.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace hc::jsonrec {

using json = nlohmann::json;

struct Reader {
  const json& obj;
  const char* record;  // for problem lines
  std::vector<std::string>& problems;

  const json* Find(const char* key) const {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
  }
  void Refuse(const char* key, const char* expected, const json& v) const {
    problems.push_back(std::string(record) + "." + key + " should be " + expected + " but is " + v.type_name() +
                       "; its default is kept");
  }
  void Get(const char* key, bool& out) const {
    if (const json* v = Find(key)) {
      if (v->is_boolean()) out = v->get<bool>();
      else Refuse(key, "a boolean", *v);
    }
  }
  void Get(const char* key, std::string& out) const {
    if (const json* v = Find(key)) {
      if (v->is_string()) out = v->get<std::string>();
      else Refuse(key, "a string", *v);
    }
  }
  void Get(const char* key, int32_t& out) const {
    const json* v = Find(key);
    if (!v) return;
    if (v->is_number_unsigned()) {
      auto u = v->get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) out = static_cast<int32_t>(u);
      else Refuse(key, "a 32-bit integer", *v);
    } else if (v->is_number_integer()) {
      auto i = v->get<int64_t>();
      if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) out = static_cast<int32_t>(i);
      else Refuse(key, "a 32-bit integer", *v);
    } else {
      Refuse(key, "an integer", *v);
    }
  }
  /// Array of strings; entries of another type are skipped, at most `limit` kept.
  void Get(const char* key, std::vector<std::string>& out, size_t limit) const {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) {
      Refuse(key, "an array of strings", *v);
      return;
    }
    out.clear();
    for (const json& e : *v) {
      if (out.size() == limit) {
        problems.push_back(std::string(record) + "." + key + " has more than " + std::to_string(limit) +
                           " entries; the rest are ignored");
        break;
      }
      if (e.is_string()) out.push_back(e.get<std::string>());
      else Refuse(key, "an array of strings", e);
    }
  }
};

}  // namespace hc::jsonrec
