#pragma once
// ClientIdeSystem: the only road from the game to the native host. Each entry
// writes its log line, parks the callback in the receiver ClientIdeMessage
// when an answer is expected, then calls the host (in that order, so a host
// that answers from inside the call finds the callback parked).
//
// Control overloads (the "test" flag puts "Test" in front of the name):
//   Control(name [, parameter | index] [, test])          no answer expected
//   Control(name, parameter, test, bool cb)               rewarded video -> Action
//   Control(name [, parameter], bool cb)                  shortcuts -> ActionBool, video -> Action
//   Control(name [, parameter], ChannelObj cb)            -> ActionCh
//   Control(name, parameter | index, picture cb)          -> ActionIMG
//   Control(name, string cb)                              -> ActionString
//   Control(name, RpkADInfo cb)                           -> ActionRpkAd
//   Control(audio code [, res [, loop [, openTime, duration]]])
// A callback may name its owner, {this, [this](bool ok) {...}}: if the owner is
// gone when the answer comes, the answer is dropped with a log line.
#include <concepts>
#include <cstdint>
#include <string>

#include "bridge/ChannelObj.h"
#include "bridge/HostCallback.h"
#include "bridge/PictureMessage.h"
#include "bridge/RpkADInfo.h"

namespace hc {

class ClientIdeSystem {
 public:
  using BoolCallback = HostCallback<bool>;
  using PictureCallback = HostCallback<Picture>;
  using ChannelCallback = HostCallback<const ChannelObj&>;
  using StringCallback = HostCallback<const std::string&>;
  using RpkCallback = HostCallback<const RpkADInfo&>;

  // --- no answer expected
  static void Control(const std::string& name);
  template <std::same_as<bool> B>
  static void Control(const std::string& name, B test) {
    IS_NARVO_CLIENT(TestForm(name, test), "", nullptr);
  }
  static void Control(const std::string& name, const std::string& parameter);
  template <std::same_as<bool> B>
  static void Control(const std::string& name, const std::string& parameter, B test) {
    IS_NARVO_CLIENT(TestForm(name, test), parameter, nullptr);
  }
  static void Control(const std::string& name, int32_t index);

  // --- with an answer
  static void Control(const std::string& name, const std::string& parameter, bool test, BoolCallback cb);
  static void Control(const std::string& name, const std::string& parameter, BoolCallback cb);
  static void Control(const std::string& name, BoolCallback cb);
  static void Control(const std::string& name, ChannelCallback cb);
  static void Control(const std::string& name, const std::string& parameter, ChannelCallback cb);
  static void Control(const std::string& name, const std::string& parameter, PictureCallback cb);
  static void Control(const std::string& name, int32_t parameter, PictureCallback cb);
  static void Control(const std::string& name, StringCallback cb);
  static void Control(const std::string& name, RpkCallback cb);

  // --- audio operations (no game code uses them; the audio manager plays sound itself)
  static void Control(int32_t code);
  template <std::same_as<bool> B>
  static void Control(int32_t code, B res) {
    IS_AUDIO_CLIENT(code, "", res, 0, 0);
  }
  static void Control(int32_t code, const std::string& res);
  static void Control(int32_t code, const std::string& res, bool loop);
  static void Control(int32_t code, const std::string& res, bool loop, float openTime, float duration);

  // --- the general entries
  static void IS_NARVO_CLIENT(const std::string& name, const std::string& parameter, BoolCallback cb);
  static void IS_NARVO_C_CLIENT(const std::string& name, const std::string& parameter, BoolCallback cb);
  static void IS_NARVO_CLIENT_CHANNEL(const std::string& name, const std::string& parameter, ChannelCallback cb);
  static void IS_NARVO_CLIENT_IMG(const std::string& name, const std::string& parameter, PictureCallback cb);
  static void Is_NARVO_RPK_YSVAL(const std::string& name, StringCallback cb);
  static void IS_NARVO_RPK_AD(const std::string& name, RpkCallback cb);
  static void IS_AUDIO_CLIENT(int32_t name, const std::string& str, bool open, float openTime, float duration);
  /// The host call itself; false (logged) when there is no host or the host failed.
  static bool ClientCell(const std::string& name, const std::string& parameter);

  static bool IsVideo(const std::string& name);
  static bool IsShortcut(const std::string& name);
  static std::string TestForm(const std::string& name, bool test) { return test ? "Test" + name : name; }
};

}  // namespace hc
