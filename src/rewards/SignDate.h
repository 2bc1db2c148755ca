#pragma once
// SignDate: the calendar dates of the daily sign-in. New dates are written as
// ISO "yyyy-MM-dd", which reads the same under every language and region.
// Earlier builds wrote the device's short date form ("5/3/2024",
// "03.05.2024", "2024/5/3"); those are still read, in the order the device's
// region writes dates when the text alone cannot tell day from month.
// "Today" is the local calendar date of the profile's clock (BrawnManager::Now).
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace hc {

/// The order of day, month and year in a region's short date form.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

class SignDate {
 public:
  using Day = std::chrono::sys_days;

  struct Reading {
    Day day;
    bool iso = false;        // written in the ISO form
    bool ambiguous = false;  // day and month could be swapped; read in the device's order
  };

  /// The device's locale name ("en_US.UTF-8", "de-DE", "zh_CN"); tests replace
  /// it and put back DefaultLocale when done.
  static std::function<std::string()> Locale;
  /// LC_ALL, LC_TIME, LANG (the first one set), else "".
  static std::string DefaultLocale();
  /// The short-date order of a locale; "", "C" and "POSIX" write month first.
  static DateOrder OrderFor(const std::string& locale);

  /// The local calendar date of the profile's clock.
  static Day Today();
  /// "yyyy-MM-dd".
  static std::string Format(Day day);
  /// ISO first, then the older short forms (three numbers, any separators);
  /// none when the text is neither or names no real date.
  static std::optional<Reading> Parse(const std::string& text, DateOrder deviceOrder);
  /// Local noon of `day`, for day differences that no summer-time shift can tip.
  static std::chrono::system_clock::time_point LocalNoon(Day day);
};

}  // namespace hc
