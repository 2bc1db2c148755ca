/*
 * Start asks for the channel configuration and passes its safeSize to Inset, which lets InsetFrame
 * change the frame and records the size it returns.
 */
#include "bridge/AdaptScreen.h"

#include "bridge/ClientIde.h"
#include "bridge/ClientIdeSystem.h"
#include "bridge/SafeInset.h"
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

// The returned size goes to one field, hight in portrait or width in landscape; the other keeps
// its value. Without a frame both stay as they were.
void AdaptScreen::Inset(int32_t s) {
  eng::RectTransform* rt = formTransForm.get();
  if (!rt) {
    eng::Log::Error("AdaptScreen on \"", name(), "\": no frame set");
    return;
  }
  const int32_t used = InsetFrame(*rt, IsPortrait, s, "AdaptScreen");
  (IsPortrait ? hight : width) = used;
}

void AdaptScreen::Start() {
  ClientIdeSystem::Control(ClientIde::ChannelInfo,
                           ClientIdeSystem::ChannelCallback(this, [this](const ChannelObj& c) { Inset(c.safeSize()); }));
}

}  // namespace hc
