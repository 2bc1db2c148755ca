#include "bridge/JOperateFunction.h"

#include "bridge/ClientIdeMessage.h"
#include "bridge/HostPayload.h"
#include "bridge/JPP.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

namespace hc {

void JOperateFunction::Awake() {
  // The first listener to set `handled` takes the event, so one host call does not spawn two
  // copies.
  ClientIdeMessage::onAcceptOperate.Connect(this, [this](const std::string& type, bool& handled) {
    if (handled) return;
    handled = true;
    AcceptOperate(type);
  });
  // Each stored configuration replaces the whole list of switches.
  ClientIdeMessage::onChannelStored.Connect(this, [this](const ChannelConfig& c) { entranceArr = c.entranceArr; });
}

std::vector<Picture> JOperateFunction::RunPictures() {
  std::vector<Picture> pictures;
  if (auto* op = eng::Engine::Current()->FindObjectOfType<JOperateFunction>(true))
    for (auto& p : op->customizeImgArr) pictures.push_back(p.shared());
  return pictures;
}

void JOperateFunction::AcceptOperate(const std::string& type) {
  // Host text can be of any length, so the log gets at most 64 bytes of it.
  eng::Log::Info("接收到类型", type.substr(0, 64), ",请求显示");
  // No prizes before the policy is accepted: the consent screen stays the only thing on screen.
  if (auto* gate = eng::Engine::Current()->FindObjectOfType<JPP>(); gate && gate->waitingForConsent()) {
    eng::Log::Warning("JOperateFunction: \"", type.substr(0, 64), "\" came while the privacy consent waits; ignored");
    // The event is dropped, not queued; accepting the policy later does not bring it back.
    return;
  }
  switch (ParseOperateType(type)) {
    case OperateType::LuckyBagRain:
      eng::Log::Info("福袋雨事件处理");
      Spawn(LBR, "Lucky bag rain");
      break;
    case OperateType::RandomProps:
      eng::Log::Info("随机道具事件处理");
      Spawn(RP, "Random props");
      break;
    case OperateType::Other: break;
  }
}

void JOperateFunction::Spawn(const eng::Ref<eng::SceneObject>& templ, const char* what) {
  eng::SceneObject* t = templ.get();
  if (!t) {
    eng::Log::Warning("JOperateFunction: no template for \"", what, "\"; the event is only logged");
    return;
  }
  eng::SceneObject* copy = eng::Engine::Current()->Instantiate(t, gameObject());
  // The template may be kept inactive in the scene, so the copy is switched on explicitly.
  if (copy) copy->SetActive(true);
}

void JOperateFunction::Reflect(eng::TypeBuilder<JOperateFunction>& t) {
  t.Field("customizeImgArr", &JOperateFunction::customizeImgArr)
      .Field("LBR", &JOperateFunction::LBR)
      .Field("RP", &JOperateFunction::RP)
      .Method("AcceptOperate", &JOperateFunction::AcceptOperate);
}

}  // namespace hc
