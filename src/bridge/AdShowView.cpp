/*
 * Start asks for the channel configuration and hands the one answer to Apply on the AdShowView
 * components that ForEachOfKind visits. Apply sets the visibility of the linked objects and writes
 * the e-mail line; the two click handlers only forward to AdShow.
 */
#include "bridge/AdShowView.h"

#include "bridge/AdShow.h"
#include "bridge/ChannelSwitches.h"
#include "bridge/ClientIde.h"
#include "bridge/ClientIdeSystem.h"
#include "bridge/CurrentLanguage.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"

namespace hc {
namespace {
// An unset reference is skipped, so a strip may leave out some of its buttons.
void Show(const eng::Ref<eng::SceneObject>& o, bool show) {
  if (eng::SceneObject* so = o.get()) so->SetActive(show);
}
}  // namespace

void AdShowView::Reflect(eng::TypeBuilder<AdShowView>& t) {
  t.Field("iconCamera", &AdShowView::iconCamera)
      .Field("policyButton", &AdShowView::policyButton)
      .Field("moreButton", &AdShowView::moreButton)
      .Field("resButton", &AdShowView::resButton)
      .Field("emailText", &AdShowView::emailText)
      .Method("OnClickPolicyButton", &AdShowView::OnClickPolicyButton)
      .Method("OnClickMoreButton", &AdShowView::OnClickMoreButton);
}

void AdShowView::OnClickPolicyButton() { AdShow::AdYscl(); }
void AdShowView::OnClickMoreButton() { AdShow::AdMore(); }

void AdShowView::Apply(const ChannelObj& c) {
  Show(policyButton, c.ysclBtn());
  Show(moreButton, c.moreGames());
  Show(resButton, c.showLogout());
  if (eng::Text* t = emailText.get()) {
    t->gameObject()->SetActive(c.showMail());
    // The text is written even when the line is hidden, and an empty mail leaves just the label
    // for the current language.
    t->text = (CurrentLanguage() == Language::Chinese ? "客服邮箱:" : "Email:") + c.mail();
  }
}

void AdShowView::Start() {
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ClientIdeSystem::ChannelCallback(this, [](const ChannelObj& c) {
                             ForEachOfKind<AdShowView>([&](AdShowView& v) { v.Apply(c); });
                           }));
}

}  // namespace hc
