// The host's small messages (operate events, the automatic video cycle, the
// privacy jump, icon switches, canvas fit sizes, bool and video answers) in
// any order and with any payload: the receiver must log, never crash, and
// never answer a callback twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bridge/ClientIdeMessage.h"
#include "bridge/HostPayload.h"
#include "bridge/JAutomaticPollingAd.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool init = [] {
    eng::Log::SetQuiet(true);
    return true;
  }();
  (void)init;
  eng::Engine engine;
  auto* receiver = engine.CreateObject("ClientIdeMessage")->AddComponent<hc::ClientIdeMessage>();
  eng::SceneObject* button = engine.CreateObject("Button");
  auto* autoVideo = engine.CreateObject("AutoVideo")->AddComponent<hc::JAutomaticPollingAd>();
  autoVideo->button = button;
  int videoAnswers = 0, boolAnswers = 0;
  receiver->ParkVideo([&](bool) { ++videoAnswers; });
  receiver->ParkBool([&](bool) { ++boolAnswers; });

  // Messages: one selector byte, then a payload up to the next 0xFF byte.
  size_t i = 0;
  int steps = 0;
  while (i < size && steps < 64) {
    uint8_t which = data[i++];
    size_t start = i;
    while (i < size && data[i] != 0xFF) ++i;
    std::string payload(reinterpret_cast<const char*>(data + start), i - start);
    if (i < size) ++i;
    ++steps;
    switch (which % 10) {
      case 0: receiver->callAcceptOperate(payload); hc::ParseOperateType(payload); break;
      case 1: receiver->SetAutoVideoAd(payload); break;
      case 2: receiver->callSHowPP(payload); break;
      case 3: receiver->IconSetActive(payload); break;
      case 4: {
        receiver->AdjustCanvasScalers(payload);
        if (auto s = hc::ParseCanvasFitPayload(payload); s && (s->width <= 0 || s->height <= 0)) std::abort();
        break;
      }
      case 5: receiver->callBool(payload); break;
      case 6: receiver->callMsg(payload); break;
      case 7: receiver->callFail(payload); break;
      case 8: receiver->callYSVal(payload); break;
      case 9: autoVideo->ShowReward(); engine.Step(1.0 / 60.0); break;
    }
  }
  if (videoAnswers > 1 || boolAnswers > 1) std::abort();
  return 0;
}
