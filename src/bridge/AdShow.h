#pragma once
// AdShow: the catalogue of moments at which the host may show an ad or a host
// page. Each entry sends one fixed operation through ClientIdeSystem and
// expects no answer, except the few that ask for the channel configuration
// or a shortcut.
#include <chrono>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
class Object;
}  // namespace eng

namespace hc {

class AdShow : public eng::Component {
 public:
  static void AdCom();
  static void AdComTest();
  static void AdPause();
  static void AdLoad();
  static void AdLoadEnd();
  static void AdWin();
  static void AdLost();
  static void AdLevelChoose();
  static void AdHome();
  static void AdOther();
  static void AdInGame();
  static void AdInGamePause();
  static void AdStartToGame();
  static void AdQuit();
  static void AdLogout();
  /// The privacy page and more games, each after the grown-ups' check (LeaveGameGate).
  static void AdYscl();
  static void AdMore();
  /// Shows `ch` when the current language is Chinese, else `en`.
  static void AdAlert(const std::string& ch, const std::string& en);
  /// `ch` when the current language is Chinese, else `en`; no host call.
  static std::string AdFanYi(const std::string& ch, const std::string& en);
  static void AdSideBar();
  static void AdVibLong();
  static void AdVibShort();
  /// Asks for the channel configuration: `action` when the host allows its exit
  /// dialog, else `exitAction`. With an owner, the answer is dropped once it is gone.
  static void AdQuitFrom(std::function<void()> action, std::function<void()> exitAction,
                         const eng::Object* owner = nullptr);
  /// Runs `action` when the channel is oppo.
  static void AdIsOppo(std::function<void()> action, const eng::Object* owner = nullptr);
  /// Asks the host for a desktop shortcut: `istrue` when made, `isfalse` when not.
  static void AdDesktop(std::function<void()> istrue, std::function<void()> isfalse,
                        const eng::Object* owner = nullptr);
  /// Whole calendar days (local time) from dateStart to dateEnd; negative when earlier.
  static int AdDayDiff(std::chrono::system_clock::time_point dateStart, std::chrono::system_clock::time_point dateEnd);

  static void Reflect(eng::TypeBuilder<AdShow>& t);
};

}  // namespace hc
