/*
 * Splits a message at its commas and reads the four fields in order, stopping at the first bad one
 * with the reason in error. Each number passes a strict check of its form before conversion, so
 * text the library readers would accept, such as a leading '+' on a position, is refused.
 */
#include "input/WebTouchMessage.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

namespace hc {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// -?digits(.digits)?([eE][+-]?digits)? : the number forms a page script writes.
bool IsDecimal(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  size_t digits = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  // A digit is needed before any point: "-" and ".5" fail here, while "-0.5" goes on.
  if (i == digits) return false;
  if (i < s.size() && s[i] == '.') {
    size_t frac = ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == frac) return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exp = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == exp) return false;
  }
  // Leftover characters refuse the text: "12px" stops at 2 of 4.
  return i == s.size();
}

bool ParseFloat(std::string_view s, float& out) {
  if (!IsDecimal(s)) return false;
  // The classic locale reads '.' as the decimal point whatever the process locale is.
  std::istringstream in{std::string(s)};
  in.imbue(std::locale::classic());
  double v = 0;
  in >> v;
  // 1e39 fits a double but not a float, so it is refused here, before the narrowing cast.
  if (in.fail() || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(v);
  return true;
}

template <class Int>
bool ParseInt(std::string_view s, Int& out) {
  // from_chars would accept a minus sign for a signed type, so "-1" is turned away here, as is
  // empty text.
  if (s.empty() || !IsDigit(s.front())) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // 2147483648 overflows an int and sets ec; "3a" leaves p one short of the end.
  return ec == std::errc() && p == s.data() + s.size();
}

std::string Fail(const char* field, std::string_view value, const char* what) {
  return eng::Log::Concat("Error parsing touch data: the ", field, " ", eng::Log::Quote(value), " is not ", what);
}

}  // namespace

std::optional<WebTouchMessage> ParseWebTouchMessage(std::string_view text, std::string& error) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    size_t comma = text.find(',', start);
    // Empty fields are kept: "3,,88,5000" still has four parts and fails later on x, while a
    // trailing comma adds a fifth part.
    parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 4) {
    error = eng::Log::Concat("Invalid touch data format: ", eng::Log::Quote(text), " (length: ", parts.size(), ")");
    return std::nullopt;
  }
  WebTouchMessage m;
  if (!ParseInt(parts[0], m.identifier)) {
    error = Fail("identifier", parts[0], "a whole number from 0 to 2147483647");
    return std::nullopt;
  }
  if (!ParseFloat(parts[1], m.x)) {
    error = Fail("x", parts[1], "a finite number");
    return std::nullopt;
  }
  if (!ParseFloat(parts[2], m.y)) {
    error = Fail("y", parts[2], "a finite number");
    return std::nullopt;
  }
  if (!ParseInt(parts[3], m.timeStamp)) {
    error = Fail("timestamp", parts[3], "a whole number from 0 to 9223372036854775807");
    return std::nullopt;
  }
  return m;
}

}  // namespace hc
