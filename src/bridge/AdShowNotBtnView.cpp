/*
 * On start it sends the host one iconNative request with the argument "0_100", two numbers joined
 * by an underscore, and passes no callback.
 */
#include "bridge/AdShowNotBtnView.h"

#include "bridge/ClientIde.h"
#include "bridge/ClientIdeSystem.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"

namespace hc {

void AdShowNotBtnView::Reflect(eng::TypeBuilder<AdShowNotBtnView>& t) {
  t.Field("iconCamera", &AdShowNotBtnView::iconCamera);
}

void AdShowNotBtnView::Start() { ClientIdeSystem::Control(ClientIde::iconNative, std::to_string(0) + "_" + std::to_string(100)); }

}  // namespace hc
