/*
 * Converts between calendar days and their stored text. Format writes one fixed shape; Parse reads
 * that shape first and then older regional ones, with the order that OrderFor derives from a
 * locale name. Today and LocalNoon are the two places where a day meets the local time zone;
 * elsewhere a Day is a plain date without a clock time. The one piece of shared state is the
 * replaceable Locale function.
 */
#include "rewards/SignDate.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "profile/BrawnManager.h"

namespace hc {

namespace chr = std::chrono;

std::function<std::string()> SignDate::Locale = &SignDate::DefaultLocale;

// A variable that is set but empty counts as unset, and the search moves on to the next one.
std::string SignDate::DefaultLocale() {
  for (const char* var : {"LC_ALL", "LC_TIME", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return {};
}

// Letters up to the first other character form the language, and letters after "_" or "-" the
// region: "en_US.UTF-8" gives "en" and "US", the rest being ignored. The language list is tested
// before the region, so a Chinese locale stays year first whatever its region. "en_GB" matches no
// rule and ends as day first.
DateOrder SignDate::OrderFor(const std::string& locale) {
  std::string lang, region;
  size_t i = 0;
  for (; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i)
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i])));
  if (i < locale.size() && (locale[i] == '_' || locale[i] == '-'))
    for (++i; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i)
      region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i])));
  if (lang.empty() || lang == "c" || lang == "posix") return DateOrder::MonthDayYear;
  for (const char* l : {"zh", "ja", "ko", "hu", "lt", "mn", "sv", "eu"})
    if (lang == l) return DateOrder::YearMonthDay;
  if (lang == "en" && (region.empty() || region == "PH")) return DateOrder::MonthDayYear;
  if (region == "US") return DateOrder::MonthDayYear;  // en_US, es_US and the like
  return DateOrder::DayMonthYear;
}

SignDate::Day SignDate::Today() {
  std::time_t t = chr::system_clock::to_time_t(BrawnManager::Now());
  std::tm tm{};
  localtime_r(&t, &tm);
  // The C fields count years from 1900 and months from 0, hence both additions.
  return Day{chr::year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday};
}

std::string SignDate::Format(Day day) {
  chr::year_month_day d{day};
  char buf[16];
  // Zero padding keeps the dashes at positions 4 and 7, where Parse looks for them.
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  return buf;
}

chr::system_clock::time_point SignDate::LocalNoon(Day day) {
  chr::year_month_day d{day};
  std::tm tm{};
  tm.tm_year = static_cast<int>(d.year()) - 1900;
  tm.tm_mon = static_cast<int>(static_cast<unsigned>(d.month())) - 1;
  tm.tm_mday = static_cast<int>(static_cast<unsigned>(d.day()));
  tm.tm_hour = 12;
  // -1 lets mktime work out whether summer time applies on that date.
  tm.tm_isdst = -1;
  return chr::system_clock::from_time_t(std::mktime(&tm));
}

namespace {

// The range test comes first, so the casts get sensible values; ok() then rejects days their month
// lacks, such as 31 April or 29 February 2023.
std::optional<SignDate::Day> MakeDay(long y, long m, long d) {
  if (y < 1900 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  chr::year_month_day ymd{chr::year{static_cast<int>(y)}, chr::month{static_cast<unsigned>(m)},
                          chr::day{static_cast<unsigned>(d)}};
  if (!ymd.ok()) return std::nullopt;
  return SignDate::Day{ymd};
}

struct Group {
  long value;
  size_t digits;
};

}  // namespace

std::optional<SignDate::Reading> SignDate::Parse(const std::string& raw, DateOrder deviceOrder) {
  size_t b = raw.find_first_not_of(" \t\r\n"), e = raw.find_last_not_of(" \t\r\n");
  if (b == std::string::npos || e - b + 1 > 40) return std::nullopt;
  const std::string text = raw.substr(b, e - b + 1);

  // ISO: exactly yyyy-MM-dd.
  if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    bool digits = true;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) digits = digits && std::isdigit(static_cast<unsigned char>(text[i]));
    if (digits) {
      if (auto d = MakeDay(std::stol(text.substr(0, 4)), std::stol(text.substr(5, 2)), std::stol(text.substr(8, 2))))
        return Reading{*d, true, false};
      return std::nullopt;
    }
  }

  // Older short forms: three groups of digits between separators of any kind
  // ("5/3/2024", "03.05.2024", "2024/5/3", "2024年5月3日").
  std::vector<Group> groups;
  // Every byte that is no digit separates groups, including the bytes of multi-byte characters.
  for (size_t i = 0; i < text.size();) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    // No date part has more than four digits; the limit also keeps stol far from overflow.
    if (j - i > 4) return std::nullopt;
    groups.push_back({std::stol(text.substr(i, j - i)), j - i});
    i = j;
  }
  if (groups.size() != 3) return std::nullopt;
  const Group &a = groups[0], &m = groups[1], &c = groups[2];
  if (a.digits == 4) {
    if (auto d = MakeDay(a.value, m.value, c.value)) return Reading{*d, false, false};
    return std::nullopt;
  }
  if (c.digits != 4 && c.digits != 2) return std::nullopt;
  // Two-digit years belong to the 2000s: 24 becomes 2024.
  const long year = c.digits == 2 ? 2000 + c.value : c.value;
  // Both orders are tried. "25/12/2024" is valid only day first, as there is no month 25;
  // "5/3/2024" is valid both ways with different days and so is ambiguous; "5/5/2024" gives the
  // same day twice and passes as unambiguous.
  std::optional<Day> monthFirst = MakeDay(year, a.value, m.value), dayFirst = MakeDay(year, m.value, a.value);
  if (monthFirst && dayFirst && *monthFirst != *dayFirst) {
    // Both read as dates: the device's order decides (a year-first region
    // could not have written year-last text, so month first, the neutral form).
    Day d = deviceOrder == DateOrder::DayMonthYear ? *dayFirst : *monthFirst;
    return Reading{d, false, true};
  }
  if (monthFirst) return Reading{*monthFirst, false, false};
  if (dayFirst) return Reading{*dayFirst, false, false};
  return std::nullopt;
}

}  // namespace hc
