/*
 * Gives the shared shop its closing step, which needs the concrete panel type.
 */
#include "rewards/SkinShopPanel.h"

#include "engine/data/Reflect.h"
#include "shell/UIManager.h"

namespace hc {

void SkinShopPanel::Close() { UIManager::instance().HidePanel<SkinShopPanel>(); }

void SkinShopPanel::Reflect(eng::TypeBuilder<SkinShopPanel>& t) { t.Inherit<SkinShop>(); }

}  // namespace hc
