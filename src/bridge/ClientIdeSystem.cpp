/*
 * Sends the game's requests to the native host as a name plus a text parameter. The Control
 * overloads convert their arguments and forward to a general entry, picked by callback type and,
 * for bool callbacks, also by name. An entry that expects an answer parks its callback in
 * ClientIdeMessage, keeps the returned id and then makes the host call through ClientCell; if that
 * returns false, the id is used to take the callback back. The code here never invokes a callback
 * itself, so a receiver has to exist before such a request is made. Audio operations take a
 * numeric code instead and expect no answer.
 */
#include "bridge/ClientIdeSystem.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "bridge/ClientIdeMessage.h"
#include "engine/core/Log.h"
#include "engine/platform/Host.h"

namespace hc {
namespace {

// The colour tells the entries apart in the log: blue for IS_NARVO_CLIENT, yellow for those that
// park every callback they are given.
std::string CellLine(const char* colour, const std::string& name, const std::string& parameter) {
  return std::string("<color=") + colour + "> ============== Cell: " + name + " , parame: " + parameter +
         " ============ </color>";
}

// On null the calling entry returns before parking and before the host call, so the caller's
// callback gets no answer at all, not even false.
ClientIdeMessage* ReceiverFor(const std::string& name) {
  ClientIdeMessage* r = ClientIdeMessage::Instance.get();
  if (!r)
    eng::Log::Error("ClientIdeSystem: no ClientIdeMessage receiver to park the answer of \"", name,
                    "\"; the host is not called");
  return r;
}

// After a failed call the callback just parked must not wait for an answer that never comes.
void TakeBack(unsigned long long id) {
  // The receiver is looked up again instead of reusing the entry's pointer, because the host call
  // in between can run game code.
  if (ClientIdeMessage* r = ClientIdeMessage::Instance.get()) r->Unpark(id);
}

// Shortest decimal text that reads back as the same float, with a point as separator whatever the
// user's locale: 0.5 gives "0.5" and 0 gives "0".
std::string FloatText(float v) {
#if defined(__cpp_lib_to_chars)
  std::array<char, 32> buf{};
  auto [p, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  return ec == std::errc() ? std::string(buf.data(), p) : std::string("0");
#else
  // C++ libraries without floating-point to_chars (the browser build's): the
  // fewest digits that read back as the same float, in the classic locale.
  if (!std::isfinite(v)) return "0";
  std::string text;
  // Nine significant digits are enough to tell any two floats apart, so the last round always
  // fits. 1.25 fails with one and two digits and stops at three with "1.25".
  for (int digits = 1; digits <= 9; ++digits) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::setprecision(digits) << v;
    text = out.str();
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float back = 0;
    if (in >> back && back == v) break;
  }
  return text;
#endif
}

}  // namespace

// Both spellings are needed because TestForm turns "ADShowVideo" into "TestADShowVideo" before the
// name gets here.
bool ClientIdeSystem::IsVideo(const std::string& name) { return name == "ADShowVideo" || name == "TestADShowVideo"; }

// These names get their bool answer through the ActionBool queue instead of the single video slot.
bool ClientIdeSystem::IsShortcut(const std::string& name) {
  return name == "onHasShortcutInstalled" || name == "onInstallShortcut" || name == "isStartupByShortcut";
}

// ------------------------------------------------------------------ Control

void ClientIdeSystem::Control(const std::string& name) { IS_NARVO_CLIENT(name, "", nullptr); }

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter) {
  IS_NARVO_CLIENT(name, parameter, nullptr);
}

void ClientIdeSystem::Control(const std::string& name, int32_t index) {
  IS_NARVO_CLIENT(name, std::to_string(index), nullptr);
}

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, bool test, BoolCallback cb) {
  // The name is rewritten before the entry sees it, so its video check and the host both work with
  // the "Test" form.
  IS_NARVO_CLIENT(TestForm(name, test), parameter, std::move(cb));
}

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, BoolCallback cb) {
  // The choice decides where the answer is awaited: a shortcut callback sent to IS_NARVO_CLIENT
  // would not be parked, since its name is no video name.
  if (IsShortcut(name)) {
    IS_NARVO_C_CLIENT(name, parameter, std::move(cb));
  } else {
    IS_NARVO_CLIENT(name, parameter, std::move(cb));
  }
}

void ClientIdeSystem::Control(const std::string& name, BoolCallback cb) { Control(name, std::string(), std::move(cb)); }

void ClientIdeSystem::Control(const std::string& name, ChannelCallback cb) {
  IS_NARVO_CLIENT_CHANNEL(name, "", std::move(cb));
}

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, ChannelCallback cb) {
  IS_NARVO_CLIENT_CHANNEL(name, parameter, std::move(cb));
}

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, PictureCallback cb) {
  IS_NARVO_CLIENT_IMG(name, parameter, std::move(cb));
}

void ClientIdeSystem::Control(const std::string& name, int32_t parameter, PictureCallback cb) {
  IS_NARVO_CLIENT_IMG(name, std::to_string(parameter), std::move(cb));
}

void ClientIdeSystem::Control(const std::string& name, StringCallback cb) { Is_NARVO_RPK_YSVAL(name, std::move(cb)); }

void ClientIdeSystem::Control(const std::string& name, RpkCallback cb) { IS_NARVO_RPK_AD(name, std::move(cb)); }

// The short audio forms fill in what is left out: empty resource, flag true, both times 0.
void ClientIdeSystem::Control(int32_t code) { IS_AUDIO_CLIENT(code, "", true, 0, 0); }

void ClientIdeSystem::Control(int32_t code, const std::string& res) { IS_AUDIO_CLIENT(code, res, true, 0, 0); }

void ClientIdeSystem::Control(int32_t code, const std::string& res, bool loop) { IS_AUDIO_CLIENT(code, res, loop, 0, 0); }

void ClientIdeSystem::Control(int32_t code, const std::string& res, bool /*loop*/, float openTime, float duration) {
  IS_AUDIO_CLIENT(code, res, true, openTime, duration);
}

// ------------------------------------------------------------------ general entries

void ClientIdeSystem::IS_NARVO_CLIENT(const std::string& name, const std::string& parameter, BoolCallback cb) {
  eng::Log::Info(CellLine("#005aff", name, parameter));
  if (!IsVideo(name)) {
    ClientCell(name, parameter);  // only video requests wait for an answer here
    return;
  }
  ClientIdeMessage* r = ReceiverFor(name);
  if (!r) return;
  // The video slot holds one request, while the other bool, channel, picture and ad-unit requests
  // queue up.
  unsigned long long id = r->ParkVideo(std::move(cb));
  if (!ClientCell(name, parameter)) TakeBack(id);
}

void ClientIdeSystem::IS_NARVO_C_CLIENT(const std::string& name, const std::string& parameter, BoolCallback cb) {
  eng::Log::Info(CellLine("#fbff00", name, parameter));
  ClientIdeMessage* r = ReceiverFor(name);
  if (!r) return;
  unsigned long long id = r->ParkBool(std::move(cb));
  if (!ClientCell(name, parameter)) TakeBack(id);
}

void ClientIdeSystem::IS_NARVO_CLIENT_CHANNEL(const std::string& name, const std::string& parameter,
                                              ChannelCallback cb) {
  eng::Log::Info(CellLine("#fbff00", name, parameter));
  ClientIdeMessage* r = ReceiverFor(name);
  if (!r) return;
  unsigned long long id = r->ParkChannel(std::move(cb));
  if (!ClientCell(name, parameter)) TakeBack(id);
}

void ClientIdeSystem::IS_NARVO_CLIENT_IMG(const std::string& name, const std::string& parameter, PictureCallback cb) {
  eng::Log::Info(CellLine("#fbff11", name, parameter));
  ClientIdeMessage* r = ReceiverFor(name);
  if (!r) return;
  unsigned long long id = r->ParkPicture(std::move(cb));
  if (!ClientCell(name, parameter)) TakeBack(id);
}

void ClientIdeSystem::Is_NARVO_RPK_YSVAL(const std::string& name, StringCallback cb) {
  // The text after "parame" is fixed wording meaning "privacy policy content"; the host itself
  // receives an empty parameter.
  eng::Log::Info("<color=#fbff00> ============== Cell: " + name + " , parame: 隐私政策内容 ============ </color>");
  ClientIdeMessage* r = ReceiverFor(name);
  if (!r) return;
  unsigned long long id = r->ParkString(std::move(cb));
  if (!ClientCell(name, "")) TakeBack(id);
}

void ClientIdeSystem::IS_NARVO_RPK_AD(const std::string& name, RpkCallback cb) {
  // Fixed wording again, "requesting AD parameters"; the request name does not appear in this
  // line.
  eng::Log::Info("<color=#fbff00> ============== Cell: 请求AD参数 ============ </color>");
  ClientIdeMessage* r = ReceiverFor(name);
  if (!r) return;
  unsigned long long id = r->ParkRpkAd(std::move(cb));
  if (!ClientCell(name, "")) TakeBack(id);
}

void ClientIdeSystem::IS_AUDIO_CLIENT(int32_t name, const std::string& str, bool open, float openTime,
                                      float duration) {
  // The position in this table is the audio code, so reordering entries changes what callers'
  // numbers mean; a new operation belongs at the end, with the range in the error text below
  // adjusted.
  static const std::array<const char*, 9> kOperations = {"",          "PlayMusic", "PlaySound",  "OpenMusic", "OpenSound",
                                                         "StopMusic", "StopSound", "PauseMusic", "PauseSound"};
  if (name < 0 || name >= static_cast<int32_t>(kOperations.size())) {
    eng::Log::Error("ClientIdeSystem: audio operation ", name, " is outside 0..8; the host is not called");
    return;
  }
  // Resource, flag, open time and duration are joined by underscores: code 1 with "bgm", true, 0
  // and 1.5 calls "PlayMusic" with "bgm_true_0_1.5".
  std::string parameter = str + "_" + (open ? "true" : "false") + "_" + FloatText(openTime) + "_" + FloatText(duration);
  ClientCell(kOperations[static_cast<size_t>(name)], parameter);
}

bool ClientIdeSystem::ClientCell(const std::string& name, const std::string& parameter) {
  // The bridge is fetched for every call and not kept, so no entry depends on it existing earlier
  // or staying the same.
  eng::HostBridge* bridge = eng::HostBridge::Current();
  if (!bridge) {
    eng::Log::Error("ClientIdeSystem: no host bridge to call \"", name, "\"");
    return false;
  }
  return bridge->Call(name, parameter).ok;
}

}  // namespace hc
