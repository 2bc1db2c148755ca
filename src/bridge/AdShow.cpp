/*
 * Gives game code named calls for requests to the host. The plain ones forward a command and a
 * fixed argument to ClientIdeSystem::Control; the two that open outside pages go through
 * LeaveGameGate first. The channel and shortcut requests pass a callback tied to an owner, and the
 * answer decides which of the caller's functions runs. AdDayDiff stands apart: it uses the date
 * helpers to count calendar days between two times.
 */
#include "bridge/AdShow.h"

#include <ctime>
#include <cstdio>

#include "bridge/ClientIde.h"
#include "bridge/ClientIdeSystem.h"
#include "bridge/CurrentLanguage.h"
#include "bridge/LeaveGameGate.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

namespace hc {
namespace {

// Month and day count from 1, which DaysFromCivil relies on.
struct CivilDate {
  int year, month, day;
};

CivilDate LocalDate(std::chrono::system_clock::time_point t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  // localtime_r fills the caller's own tm instead of a shared static one, so calls on other
  // threads cannot overwrite it. It counts years from 1900 and months from 0: 124 and 0 become
  // 2024 and 1.
  localtime_r(&tt, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(CivilDate d) {
  // January and February are counted with the year before, so a leap day falls at the very end of
  // a year that starts in March.
  int y = d.year - (d.month <= 2 ? 1 : 0);
  // Integer division drops towards zero, so negative years are shifted by 399 to round down: year
  // -1 gives era -1, not 0, which keeps yoe within 0..399.
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April,
  // 61 for May.
  long long doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years hold 146097 days, and 719468 moves day 0 to 1970-01-01. That date has y 1969, era 4,
  // yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 is 0.
  return era * 146097 + doe - 719468;
}

std::string DateText(CivilDate d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", d.year, d.month, d.day);
  return buf;
}

}  // namespace

void AdShow::Reflect(eng::TypeBuilder<AdShow>&) {}

void AdShow::AdCom() { ClientIdeSystem::Control(ClientIde::Native, "101"); }
void AdShow::AdComTest() { ClientIdeSystem::Control(ClientIde::Native, "101", true); }
void AdShow::AdPause() {
  AdCom();
  ClientIdeSystem::Control(ClientIde::TestInterstitial, "");
}
void AdShow::AdLoad() { ClientIdeSystem::Control(ClientIde::Native, "102"); }
void AdShow::AdLoadEnd() { ClientIdeSystem::Control(ClientIde::Native, "144"); }
void AdShow::AdWin() { ClientIdeSystem::Control(ClientIde::Native, "103", true); }
void AdShow::AdLost() { ClientIdeSystem::Control(ClientIde::Native, "104", true); }
void AdShow::AdLevelChoose() { ClientIdeSystem::Control(ClientIde::Native, "105"); }
void AdShow::AdHome() { ClientIdeSystem::Control(ClientIde::Native, "106"); }
void AdShow::AdOther() { ClientIdeSystem::Control(ClientIde::Native, "107"); }
void AdShow::AdInGame() { ClientIdeSystem::Control(ClientIde::Native, "108"); }
void AdShow::AdInGamePause() { ClientIdeSystem::Control(ClientIde::Native, "109"); }
void AdShow::AdStartToGame() { ClientIdeSystem::Control(ClientIde::Native, "110"); }
void AdShow::AdQuit() { ClientIdeSystem::Control(ClientIde::Quit, ""); }
void AdShow::AdLogout() { ClientIdeSystem::Control(ClientIde::Logout, ""); }
// The privacy page and more games leave the game: a grown-up opens them.
void AdShow::AdYscl() {
  // The request is handed over as a function instead of being sent here, so the gate decides when
  // it goes out.
  LeaveGameGate::Through(ClientIde::Yscl, [] { ClientIdeSystem::Control(ClientIde::Yscl, ""); });
}
void AdShow::AdMore() {
  LeaveGameGate::Through(ClientIde::MoreExciting, [] { ClientIdeSystem::Control(ClientIde::MoreExciting, ""); });
}

void AdShow::AdAlert(const std::string& ch, const std::string& en) {
  ClientIdeSystem::Control(ClientIde::Alert, AdFanYi(ch, en));
}

std::string AdShow::AdFanYi(const std::string& ch, const std::string& en) {
  // Each language other than Chinese gets the English text.
  return CurrentLanguage() == Language::Chinese ? ch : en;
}

void AdShow::AdSideBar() { ClientIdeSystem::Control(ClientIde::onSideBar, ""); }
void AdShow::AdVibLong() { ClientIdeSystem::Control(ClientIde::vibLong, ""); }
void AdShow::AdVibShort() { ClientIdeSystem::Control(ClientIde::vibShort, ""); }

// The callback keeps its own copies of both functions, so it does not depend on the caller's
// variables. action runs when showExit() is true, exitAction when it is false; an empty one is
// skipped.
void AdShow::AdQuitFrom(std::function<void()> action, std::function<void()> exitAction, const eng::Object* owner) {
  ClientIdeSystem::Control(ClientIde::ChannelInfo,
                           ClientIdeSystem::ChannelCallback(owner, [action, exitAction](const ChannelObj& c) {
                             if (c.showExit()) {
                               if (action) action();
                             } else if (exitAction) {
                               exitAction();
                             }
                           }));
}

// The channel is logged whatever it is; on a channel other than oppo, action is not run.
void AdShow::AdIsOppo(std::function<void()> action, const eng::Object* owner) {
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ClientIdeSystem::ChannelCallback(owner, [action](const ChannelObj& c) {
                             eng::Log::Info(ToString(c.initChannel()));
                             if (c.initChannel() == Channel::oppo && action) action();
                           }));
}

void AdShow::AdDesktop(std::function<void()> istrue, std::function<void()> isfalse, const eng::Object* owner) {
  ClientIdeSystem::Control(ClientIde::installShortcut, ClientIdeSystem::BoolCallback(owner, [istrue, isfalse](bool ok) {
                             if (ok) {
                               if (istrue) istrue();
                               eng::Log::Info("创建桌面图标成功!");
                             } else {
                               if (isfalse) isfalse();
                               eng::Log::Info("创建桌面图标失败!");
                             }
                           }));
}

// Counts date changes, not spans of 24 hours: 23:50 to 00:10 the next day is 1, 00:10 to 23:50 on
// one day is 0, and an end date before the start gives a negative number. Both dates are local, so
// the time zone in force decides where a day turns.
int AdShow::AdDayDiff(std::chrono::system_clock::time_point dateStart, std::chrono::system_clock::time_point dateEnd) {
  CivilDate start = LocalDate(dateStart), end = LocalDate(dateEnd);
  int days = static_cast<int>(DaysFromCivil(end) - DaysFromCivil(start));
  eng::Log::Info(DateText(end), "-", DateText(start), "=", days);
  return days;
}

}  // namespace hc
