#include "bridge/AdaptScreen.h"

#include "bridge/ClientIde.h"
#include "bridge/ClientIdeSystem.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace hc {

void AdaptScreen::Reflect(eng::TypeBuilder<AdaptScreen>& t) {
  t.Field("formTransForm", &AdaptScreen::formTransForm)
      .Field("IsPortrait", &AdaptScreen::IsPortrait)
      .Field("hight", &AdaptScreen::hight)
      .Field("width", &AdaptScreen::width);
}

void AdaptScreen::Inset(int32_t s) {
  eng::RectTransform* rt = formTransForm.get();
  if (!rt) {
    eng::Log::Error("AdaptScreen on \"", name(), "\": no frame set");
    return;
  }
  auto f = static_cast<float>(s);
  if (IsPortrait) {
    hight = s;
    rt->SetOffsetMax({0, -f});
    rt->SetOffsetMin({0, f});
  } else {
    width = s;
    rt->SetOffsetMax({-f, 0});
    rt->SetOffsetMin({f, 0});
  }
}

void AdaptScreen::Start() {
  ClientIdeSystem::Control(ClientIde::ChannelInfo,
                           ClientIdeSystem::ChannelCallback(this, [this](const ChannelObj& c) { Inset(c.safeSize()); }));
}

}  // namespace hc
